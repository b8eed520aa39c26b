# The sample flow, which ./run runs: the whole road of the data through the four libraries, on the sample
# installation and two invented designs. Each step prints one line with what it made and how long it took;
# a step that fails ends the run with its name and the reason, and the exit status 1 (3 when the reason is a
# fatal internal error, which names its source file and line).
#
#     hostsh flow.tcl OUT_FOLDER
#
# The folder is made if need be. The flow writes only below installation/, db/ and delays/ in it, which it
# empties first.

if {$argc != 1} {
    puts stderr "Usage: hostsh flow.tcl OUT_FOLDER"
    exit 2
}
set out [file normalize [lindex $argv 0]]
set here [file dirname [file normalize [info script]]]
set bin [file dirname [info nameofexecutable]]
source [file join $here flow_steps.tcl]
fconfigure stdout -buffering line
if {[catch {
    file mkdir $out
    foreach folder {installation db delays} { file delete -force [file join $out $folder] }
} reason]} {
    puts stderr "The results folder $out cannot be used: $reason"
    exit 1
}

# The device database is made of text files and the archives that the device library writes of them: the
# build makes the installation that the shell runs on, and this step makes another from the same texts.
step "Archives" {
    set installation [file join $out installation]
    file copy [file join $here installation] $installation
    exec [file join $bin make_sample_archives] $installation >@ stdout 2>@ stderr
    set archives [files_under $installation *.ddb]
    format "made %d archives from the text files in %s" [llength $archives] [relative $installation]
}

# The catalogue, through ::veltrix::device: the families and parts, and one part's facts.
step "Catalogue" {
    set part CV10Q144C6
    lassign [get_part_info $part -family -device -package -pin_count] family device package pins
    format "%d families, %d parts; %s is a %s %s in %s with %d pins, its I/O banks at %s" \
        [llength [get_family_list]] [llength [get_part_list]] $part $family $device $package $pins \
        [join [get_voltage_info -part $part -power_supply VCCIO] {, }]
}

step "Devices" {
    set opened {}
    dict for {device counts} [open_sample_devices] {
        set what {}
        dict for {kind count} $counts { lappend what "$count $kind" }
        lappend opened "$device with [join $what {, }]"
    }
    format "opened %s" [join $opened "; "]
}

# Each design is fitted, as the fitter would, and mapped: every creator of its family makes the block
# configurations and port maps of its blocks, and the project files are saved in db/.
foreach {revision family} {sample 41 earlier 50} {
    step "Mapping ($revision)" {
        open_project -project sample -revision $revision $out
        set atoms [fit_sample_design -family $family]
        set configurations [dict get [run_flow] configurations]
        set saved [files_under [file join $out db] $revision.*]
        format "%d atoms of family %d in %d block configurations; saved %s" $atoms $family $configurations \
            [join [lmap file $saved {relative $file}] ", "]
    }
}

# A new process reads the saved projects back, on the installation made in the first step, and checks that
# every port that needs a map has one, or was marked by its creator as having none.
step "Post-fit queries" {
    set check [list [info nameofexecutable] --root [file join $out installation] [file join $here post_fit.tcl] \
                   $out sample earlier]
    if {[catch {exec {*}$check 2>@ stderr} shown]} {
        error "the new process found the faults named above"
    }
    set details [lrange [split $shown \n] 0 end-1]
    lindex [split $shown \n] end
} details

# The sample die has no delays yet, so the delay library builds them, the host stores them in the
# family-level archive and loads them again from there.
step "Delays" {
    set folder [file join $out delays]
    file mkdir $folder
    set delays [build_sample_delays $folder]
    set details {}
    foreach row [dict get $delays delays] {
        lassign $row query rise fall
        lappend details [format "  %-40s rise %6.1f ps, fall %6.1f ps" $query [expr {$rise * 1e12}] \
                             [expr {$fall * 1e12}]]
    }
    format "built %s, stored and reloaded %s, which answers %d queries" [relative [dict get $delays file]] \
        [relative [dict get $delays archive]] [llength $details]
} details

# With the project closed, the tracker books memory only for the caches that live as long as the process.
# The sample devices' code is linked into the host flow's library too, and which of the two accounts books
# its graphs depends on how the build inlined the allocations.
set process_caches {
    DEV      "the catalogue of families, devices and parts"
    HM       "the registry of in-block routing graphs"
    SAMPLE   "the sample devices' in-block routing graphs"
    HOSTFLOW "the sample devices' in-block routing graphs"
    U2B2_CDB "the mapping library's symbols and tables"
}
step "Memory" {
    close_project
    set held {}
    foreach {module bytes} [memory_report] {
        if {![dict exists $process_caches $module]} {
            error "$module still holds $bytes bytes after the project was closed"
        }
        lappend held "$module $bytes ([dict get $process_caches $module])"
    }
    format "with the project closed, only caches hold memory: %s" [join $held ", "]
}

puts "In $out:"
foreach line [folder_listing $out] { puts "  $line" }
