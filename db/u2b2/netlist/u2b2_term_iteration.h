// Visiting the terms of a node in its term order. The node's iterators may hand out empty handles, where a
// term could stand and none does; the visits skip them, so no caller meets a null term.
#pragma once

#include "h/u2b2_netlist_sys.h"

/// Calls `visit` with every input term of the node in its term order, skipping empty slots.
template <class VISIT>
void u2b2_for_each_iterm(U2B2_NETLIST::NODE* node, VISIT&& visit) {
    U2B2_NETLIST::ITERM_ITERATOR_PTR const end = node->iterm_end();
    for (U2B2_NETLIST::ITERM_ITERATOR_PTR it = node->iterm_begin(); *it != *end; ++*it) {
        U2B2_NETLIST::ITERM_PTR const term = **it;
        if (term)
            visit(term);
    }
}

/// The same for the output terms.
template <class VISIT>
void u2b2_for_each_oterm(U2B2_NETLIST::NODE* node, VISIT&& visit) {
    U2B2_NETLIST::OTERM_ITERATOR_PTR const end = node->oterm_end();
    for (U2B2_NETLIST::OTERM_ITERATOR_PTR it = node->oterm_begin(); *it != *end; ++*it) {
        U2B2_NETLIST::OTERM_PTR const term = **it;
        if (term)
            visit(term);
    }
}
