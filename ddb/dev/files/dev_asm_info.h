// The assembler database's records of an opened device: the die record and the optional dirt record.
//
// The device library does not know what the records hold. It reads, writes and frees them through six
// functions of the sibling library bitfab, which it loads by name on first need and never unloads. A
// missing bitfab, or one that lacks a function, is a fatal internal error with the loader's reason.
#pragma once

#include "ddb/dev/dev_module.h"
#include "host/core/fio_path.h"

struct ASMDB_DIE;
struct ASMDB_DIRT;
class DEV_BASIC_INFO;

class DEV_API DEV_ASM_INFO {
public:
    DEV_ASM_INFO() = default;
    /// Frees the records held, through bitfab.
    ~DEV_ASM_INFO();

    DEV_ASM_INFO(DEV_ASM_INFO const&) = delete;
    DEV_ASM_INFO& operator=(DEV_ASM_INFO const&) = delete;

    /// The records held, or null. The assembler info keeps them.
    ASMDB_DIE* get_asmdb_die() const { return m_asmdb_die; }
    ASMDB_DIRT* get_asmdb_dirt() const { return m_asmdb_dirt; }

    /// Takes the record over. Setting a record over one already held is fatal.
    void set_asmdb_die(ASMDB_DIE* die);
    void set_asmdb_dirt(ASMDB_DIRT* dirt);

    /// Reads the records of the device that the basic info describes from its family-level file, named by
    /// the basic info's assembler file name (STRING key 11), else its data-file device (STRING key 14), else
    /// the device's name. The dirt record is read only when the basic info names one (STRING key 9). False
    /// when a record that is read comes back null. Loading over a record already held is fatal.
    bool load_data_from_pdb(DEV_BASIC_INFO* basic_info);

    /// Writes the records held to the file, at the level of the setting "ddb_compression_level" (default
    /// 9). True when every write succeeded, and when there was nothing to write.
    bool write_data_to_pdb(FIO_PATH const& path);

    /// Frees the records held.
    void purge_data();

    /// The device's separate assembler file: its family-level file with "_asmm" appended to the name, or the
    /// name that the device list gives such a file instead.
    FIO_PATH get_filename_asmm_pdb(DEV_BASIC_INFO* basic_info);

private:
    ASMDB_DIE* m_asmdb_die = nullptr;
    ASMDB_DIRT* m_asmdb_dirt = nullptr;
};
