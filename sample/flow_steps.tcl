# What the sample flow's steps share: running a step with its line, and looking at the results folder.
# flow.tcl sources this file and sets $out, the results folder, first.

# Runs `body` in the caller's scope. Its result, a short text, is the step's line, after the step's name and
# before its time. The lines in the caller's variable `details`, if named, follow it, as they are. A step
# that fails ends the run. The name is on the screen before the body runs, so that a fatal internal error,
# which ends the process at once, is seen to end this step.
proc step {name body {details ""}} {
    puts -nonewline [format "%-22s " "$name:"]
    flush stdout
    set started [clock microseconds]
    if {[catch {uplevel 1 $body} line options]} {
        puts "failed"
        puts stderr "The step \"$name\" failed: $line"
        if {[dict get $options -code] == 1} {
            puts stderr [dict get $options -errorinfo]
        }
        exit 1
    }
    set took [expr {([clock microseconds] - $started) / 1000.0}]
    puts [format "%s (%.0f ms)" $line $took]
    if {$details ne ""} {
        upvar 1 $details lines
        foreach detail $lines { puts $detail }
    }
}

# The files below `folder` whose names match `pattern`, at any depth, sorted.
proc files_under {folder pattern} {
    set found [glob -nocomplain -types f -directory $folder $pattern]
    foreach sub [glob -nocomplain -types d -directory $folder *] {
        lappend found {*}[files_under $sub $pattern]
    }
    lsort $found
}

# A path below the results folder, as from there.
proc relative {path} {
    global out
    string range [file normalize $path] [string length $out/] end
}

# One line for each entry of the folder, in name order: a file with its size, a folder with the number of
# files below it and their size.
proc folder_listing {folder} {
    set lines {}
    foreach entry [lsort [glob -nocomplain -tails -directory $folder *]] {
        set path [file join $folder $entry]
        if {[file isdirectory $path]} {
            set files [files_under $path *]
            set bytes 0
            foreach file $files { incr bytes [file size $file] }
            lappend lines [format "%-20s %5d files, %9d bytes" $entry/ [llength $files] $bytes]
        } else {
            lappend lines [format "%-20s %5s        %9d bytes" $entry "" [file size $path]]
        }
    }
    return $lines
}
