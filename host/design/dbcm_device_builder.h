// Fills a block configuration model. For the sample devices and the tests; no library includes it.
#pragma once

#include "host/design/dbcm_device.h"

class DBCM_DEVICE_BUILDER {
public:
    explicit DBCM_DEVICE_BUILDER(DBCM_DEVICE& device) : m_device(device) {}
    /// Gives back the room that the model's lists grew beyond their use: for a large model, once it is
    /// filled, since it is only read from then on.
    void shrink_to_fit() { m_device.shrink_to_fit(); }

    /// A block type with its ports; a name given twice is fatal.
    IHC_BLOCK const* add_block(BCM_SYMBOL name, std::vector<IHC_PORT> ports) {
        return m_device.add_block(name, std::move(ports));
    }
    /// An intent over the block type; a null block makes a level of hierarchy that names none.
    DBCM_INTENT const* add_intent(BCM_SYMBOL type, IHC_BLOCK const* block) {
        return m_device.add_intent(type, block);
    }
    /// The intent of that type, or null.
    DBCM_INTENT const* find_intent(BCM_SYMBOL type) const { return m_device.find_intent(type); }
    /// Nests `child` in `parent` under `name`.
    void add_intent_child(DBCM_INTENT const* parent, BCM_SYMBOL name, DBCM_INTENT const* child) {
        m_device.add_intent_child(parent, name, child);
    }
    /// An instance under `parent` (top level for null) at `coordinate`.
    DBCM_INTENT_INSTANCE const* add_instance(DBCM_INTENT_INSTANCE const* parent, BCM_SYMBOL name,
                                             DBCM_INTENT const* intent, DBCM_COORDINATE const& coordinate) {
        return m_device.add_instance(parent, name, intent, coordinate);
    }
    /// One more coordinate that leads to the instance.
    void add_coordinate(DBCM_COORDINATE const& coordinate, DBCM_INTENT_INSTANCE const* instance) {
        m_device.add_coordinate(coordinate, instance);
    }

private:
    DBCM_DEVICE& m_device;
};
