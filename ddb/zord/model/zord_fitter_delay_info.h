// The handle through which the product reaches the fitter delay information of one die. It owns one body,
// which holds the tables; the handle's members read them, and the installers are reached through the body.
#pragma once

#include "ddb/zord/model/zord_delay.h"

class ZORD_FITTER_DELAY_INFO_BODY;

class ZORD_API ZORD_FITTER_DELAY_INFO : public MEM_TRACKED<ZORD_FITTER_DELAY_INFO> {
public:
    /// What the body records for one type-to-type switch.
    class ZORD_API SWITCH_PROPERTY : public ZORD_PDB_OBJECT<SWITCH_PROPERTY> {
    public:
        ZORD_MULTI_DELAY_ID_PAIR delay_id;
        /// Kept for the switches whose front delay the builder lumped; carried through both formats.
        bool is_front_delay_lumped = false;

        template <class FIELDS>
        static void pdb_fields(FIELDS& fields) {
            fields.seed(0x725b5676);
            PDB_FIELD(delay_id);
            PDB_FIELD(is_front_delay_lumped);
        }
    };

    /// The electrical summary of one routing node.
    class ZORD_API NODE_RC_PROPERTIES : public ZORD_PDB_OBJECT<NODE_RC_PROPERTIES> {
    public:
        float resistance = 0;
        /// What the node's driver charges: its own wire and the inputs that it drives.
        float capacitance = 0;
        float rc = 0;
        float own_capacitance = 0;
        DEV_ROUTING_SWITCH_ENUM driver_type = DEV_ROUTING_SWITCH_ENUM{};
        int logical_length = 0;

        template <class FIELDS>
        static void pdb_fields(FIELDS& fields) {
            fields.seed(0x2d356f5d);
            PDB_FIELD(resistance);
            PDB_FIELD(capacitance);
            PDB_FIELD(rc);
            PDB_FIELD(own_capacitance);
            PDB_FIELD(driver_type);
            PDB_FIELD(logical_length);
        }
    };

    /// An empty body, not bound to a die.
    ZORD_FITTER_DELAY_INFO();
    ~ZORD_FITTER_DELAY_INFO();
    ZORD_FITTER_DELAY_INFO(ZORD_FITTER_DELAY_INFO const&) = delete;
    ZORD_FITTER_DELAY_INFO& operator=(ZORD_FITTER_DELAY_INFO const&) = delete;

    /// Unchecked.
    ZORD_FITTER_DELAY_INFO_BODY* get_body() { return m_body; }
    ZORD_FITTER_DELAY_INFO_BODY const* get_body() const { return m_body; }

    bool is_data_loaded() const;

    /// The delay sampled at one position of a wire class, or the unset marker.
    ZORD_DELAY get_per_wc_wire_position_delay(short wcid, short pos) const;

private:
    ZORD_FITTER_DELAY_INFO_BODY const& body() const;

    ZORD_FITTER_DELAY_INFO_BODY* m_body;
};

extern "C" {
ZORD_API ZORD_FITTER_DELAY_INFO* zord_fdi_drl_mem_new();
ZORD_API void zord_fdi_drl_mem_delete(ZORD_FITTER_DELAY_INFO* fdi_ptr);
ZORD_API bool zord_fdi_drl_is_data_loaded(ZORD_FITTER_DELAY_INFO* fdi_ptr);
ZORD_API void zord_fdi_drl_destory_data(ZORD_FITTER_DELAY_INFO* fdi_ptr);
}
