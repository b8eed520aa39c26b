# The post-fit queries on saved projects, in a process of their own: for each revision the coverage of both
# port maps by block type, checked, and a few port mappings. The sample flow runs it after mapping.
#
# A port counts as covered when it has a map of the kind, or when its creator marked it as having none (an
# input without a driver, or one whose routed path inside its block reaches no port of the block, as when the
# block feeds it from inside); "65/65" counts the covered ports of those that need a map. A port whose block
# was routed wrongly, so that its path ends inside, is marked and counts as covered too: only the number of
# mappings on the last line shows it.
#
#     hostsh post_fit.tcl PROJECT_FOLDER REVISION...
#
# Lines that begin with two spaces show what was found; the last line sums it up. A port that needs a map
# and has none, or a block type that should have maps and has none, is named on standard error, and the
# exit status is 1.

if {$argc < 2} {
    puts stderr "Usage: hostsh post_fit.tcl PROJECT_FOLDER REVISION..."
    exit 2
}
lassign $argv folder
set revisions [lrange $argv 1 end]

# The block types that get port maps, by revision.
set mapped_types {
    sample  {ds_dsp hssi_tile cc_dcm_io_b_0 pm_iopll la_lab la_mlab io_48_ddr_tile io_48_lvds_tile mm_m20k
             ui_uib}
    earlier {la_lab la_mlab ir_ioregdqs16}
}

# The ports that keep no map on purpose: {map block-type why}.
set unmapped_on_purpose {
    {timing    hssi_tile     "the transceiver makes its timing map only when its setting asks for it"}
    {timing    pm_iopll      "the top-level PLL makes no timing map"}
    {top_level ir_ioregdqs16 "the earlier family's I/O register groups make only a timing map"}
    {timing    mm_m10k       "the earlier family's M10K creator makes no port maps"}
    {top_level mm_m10k       "the earlier family's M10K creator makes no port maps"}
}

# A few port bits to show, by revision: {atom-id port offset}.
set shown_ports {
    sample  {{2 DATAIN 0} {4 AX 3} {1 DATAA 0}}
    earlier {{2 DATAA 0} {0 REGOUT 0}}
}

proc on_purpose {kind type} {
    global unmapped_on_purpose
    foreach row $unmapped_on_purpose {
        lassign $row map block why
        if {$map eq $kind && $block eq $type} { return $why }
    }
    return ""
}

set problems {}
set mappings {timing 0 top_level 0}
start_post_fit_queries
foreach revision $revisions {
    if {[open_project -project sample -revision $revision $folder] != 1} {
        lappend problems "$revision: the project holds no fitted chip"
        continue
    }
    ::veltrix::u2b2_cdb::u2b2_load_post_fit_db

    set seen {}
    foreach kind {timing top_level} {
        dict incr mappings $kind [llength [::veltrix::u2b2_cdb::get_all_port_mappings -$kind]]
        set counts {}
        foreach row [::veltrix::u2b2_cdb::run_port_map_check -$kind] {
            lassign $row type pair
            lassign $pair mapped needed
            set why [on_purpose $kind $type]
            if {$mapped > 0} { dict set seen $type 1 }
            if {$mapped < $needed && $why eq ""} {
                lappend problems "$revision: [expr {$needed - $mapped}] of the $needed ports of $type that\
                                  need a $kind map have none"
            }
            lappend counts "$type $mapped/$needed[expr {$why eq "" ? "" : " (by design)"}]"
        }
        puts [format "  %-8s %-10s %s" $revision $kind [join $counts {, }]]
    }
    foreach type [dict get $mapped_types $revision] {
        if {![dict exists $seen $type]} {
            lappend problems "$revision: the block type $type has no port map at all"
        }
    }

    foreach port [dict get $shown_ports $revision] {
        lassign $port atom name offset
        set maps {}
        foreach kind {timing top_level} {
            set to [::veltrix::u2b2_cdb::get_port_mapping -atom_id $atom -port $name -offset $offset -$kind]
            lappend maps "[expr {$to eq 0 ? "none" : [join $to {, }]}] ($kind)"
        }
        puts [format "  %-8s atom %d %s\[%d\] -> %s" $revision $atom $name $offset [join $maps "; "]]
    }
}

if {[llength $problems] > 0} {
    puts stderr [join $problems \n]
    exit 1
}
puts [format "loaded %d projects in a new process: %d timing and %d top-level port mappings, every port\
              that needs a map has one or is marked by its creator as having none" [llength $revisions] \
          [dict get $mappings timing] [dict get $mappings top_level]]
