// A route timed as a single-fanout delay tree under timing model 0.
//
// Every sampling step that reads delays off a tree builds it here; the tree's guard gives it back to the
// timing interface whichever way the step leaves. Steps that grow the tree (a further fanout branch, an
// extra sink) do so through it and annotate it again.
#pragma once

#include "ddb/zord/builder/zord_fitter_delay_info_builder.h"

#include "ddb/zord/builder/zord_tim_interface.h"

#include <vector>

class ZORD_FITTER_DELAY_INFO_BUILDER::TIMED_ROUTE {
public:
    TIMED_ROUTE(ZORD_TIM_INTERFACE* tim_interface, ROUTE const& path)
        : m_tim_interface(tim_interface),
          m_tree(tim_interface->build_delay_tree(std::vector<unsigned int>(path.begin(), path.end()))) {
        annotate();
    }

    s_tim_delay_tree_node* root() const { return m_tree.get(); }
    /// The own delay of the n-th routing element from the source, n from 1.
    ZORD_DELAY delay_of_nth_re(int n) const {
        return m_tim_interface->get_delay_for_nth_re(root(), n, false);
    }
    /// Times the tree again after it grew.
    void annotate() { m_tim_interface->annotate_delay_tree(root(), DAT_SLOW_MODEL); }
    /// Hangs a routed branch, with a sink of its own, below the n-th routing element.
    void add_fanout_to_nth_re(int n, ROUTE const& branch) {
        m_tim_interface->add_fanout_to_nth_tree_node(root(), n,
                                                     std::vector<unsigned int>(branch.begin(), branch.end()));
    }
    /// False when the sink's block can take no further sink.
    bool add_extra_sink() { return m_tim_interface->add_extra_sink(root()); }

private:
    ZORD_TIM_INTERFACE* m_tim_interface;
    ZORD_TIM_INTERFACE::DELAY_TREE m_tree;
};
