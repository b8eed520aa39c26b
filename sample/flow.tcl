# The sample flow, which ./run runs. Its one argument is the folder for the results.

if {$argc != 1} {
    puts stderr "Usage: hostsh flow.tcl OUT_FOLDER"
    exit 2
}
set out [file normalize [lindex $argv 0]]
file mkdir $out

puts "The libraries are loaded. Results go to $out."

puts "Families offered: [join [get_family_list] {, }]"
report_part_info CV10Q144C6
puts "Its I/O banks run at [join [get_voltage_info -part CV10Q144C6 -power_supply VCCIO] {, }]."

open_project -project sample -revision sample $out
puts "The sample design places [fit_sample_design] atoms on the sample device."
puts "The mapping flow made [lindex [run_flow] 3] block configurations; its results are in $out/db."

# The coverage of the saved port maps, per block type: the atom ports with a map (or a decided lack of
# one) against those that need one.
start_post_fit_queries
::veltrix::u2b2_cdb::u2b2_load_post_fit_db
foreach kind {top_level timing} {
    set counts {}
    foreach row [::veltrix::u2b2_cdb::run_port_map_check -$kind] {
        lassign $row type pair
        lappend counts "$type [lindex $pair 0] of [lindex $pair 1]"
    }
    puts "Port maps ($kind): [join $counts {, }]."
}

# The delays: the sample die has none yet, so the delay library builds them, the host stores them in the
# family-level archive and loads them again from there.
set delays [build_sample_delays $out]
puts "The delay builder wrote [dict get $delays file]; the stored delays are in [dict get $delays archive]."
foreach row [dict get $delays delays] {
    lassign $row query rise fall
    puts [format "  %-40s rise %6.1f ps, fall %6.1f ps" $query [expr {$rise * 1e12}] [expr {$fall * 1e12}]]
}
