// A watch on what the timing engines are asked to time, for tests that must tell the routes that a caller
// had timed from those it never had. No library includes this header: only a test installs an observer,
// and while none is installed an annotation costs one test of a null pointer more.
#pragma once

#include "host/design/hm_module.h"
#include "host/names/dat_timing_models.h"

struct s_tim_delay_tree_node;

class TIM_ANNOTATION_OBSERVER {
public:
    virtual ~TIM_ANNOTATION_OBSERVER() = default;
    /// Called by an engine each time it has annotated a tree, with the tree's root and the engine's timing
    /// model. The tree is the annotating caller's and lives only during the call.
    virtual void tree_annotated(s_tim_delay_tree_node const& root, dat_timing_models model) = 0;
};

/// Makes the observer the one that every engine of the process tells, or none when null, and returns the
/// one it replaces. The caller keeps the observer alive while it is installed.
HM_API TIM_ANNOTATION_OBSERVER* tim_set_annotation_observer(TIM_ANNOTATION_OBSERVER* observer);

/// Installs an observer for its own lifetime and then puts back the one it replaced.
class TIM_SCOPED_ANNOTATION_OBSERVER {
public:
    explicit TIM_SCOPED_ANNOTATION_OBSERVER(TIM_ANNOTATION_OBSERVER& observer)
        : m_replaced(tim_set_annotation_observer(&observer)) {}
    ~TIM_SCOPED_ANNOTATION_OBSERVER() { tim_set_annotation_observer(m_replaced); }
    TIM_SCOPED_ANNOTATION_OBSERVER(TIM_SCOPED_ANNOTATION_OBSERVER const&) = delete;
    TIM_SCOPED_ANNOTATION_OBSERVER& operator=(TIM_SCOPED_ANNOTATION_OBSERVER const&) = delete;

private:
    TIM_ANNOTATION_OBSERVER* m_replaced;
};
