// The node of a delay tree: a source cell at the root, routing elements below it, sink cells at the leaves.
//
// Whoever builds a tree allocates its nodes and children arrays and frees them; the timing engine only
// writes the delays. A node's delay is its arrival from the root, rise then fall, in seconds.
#pragma once

#include "host/names/db_port_type_enums.h"
#include "host/names/dev_element_enum.h"

struct s_tim_delay_tree_node {
    /// The routing element or cell on the die.
    unsigned int gid;
    /// The cell's element type; DEV_ELEMENT_MAX on a routing element.
    DEV_ELEMENT_ENUM element;
    /// The port through which the node leaves its source cell; DB_MAX_OUTPUT_PORT_TYPE when none.
    DB_OUTPUT_PORT_TYPE oport_type;
    /// The port through which a sink cell is entered; DB_MAX_INPUT_PORT_TYPE when none.
    DB_INPUT_PORT_TYPE iport_type;
    unsigned int num_children;
    /// num_children entries, in insertion order.
    s_tim_delay_tree_node** children;
    union {
        s_tim_delay_tree_node* parent;
    } u;
    /// Rise, then fall; 1e30 until the tree is annotated.
    float delay[2];
};
