// The catalogue: every family, device, part and operating-conditions record that the process has needed so
// far, indexed by number.
//
// It loads nothing when it is made. The first time a record of a family is asked for, it loads that family's
// catalogue archive of the record's kind from the family's folder, falling back to the cumulative archives of
// the database root, and recomputes the derived part traits. Which family each device, part and
// operating-conditions set belongs to, and each family's folder, it knows from the device list. It owns every
// record it holds until the process ends; callers get pointers and never free them.
//
// The query facades (DEV_FAMILY_MANAGER, DEV_PART_MANAGER, DEV_OPERATING_CONDITIONS) are thin views over it.
// Nothing here is guarded: one thread at a time.
#pragma once

#include "ddb/dev/catalogue/dev_family_info.h"
#include "ddb/dev/dev_module.h"
#include "host/core/mem_containers.h"

#include <string>

class DEV_ARCHIVE;
class FIO_PATH;
class DEV_PART_MANAGER_INTERNAL_FAMILY_VIEW;
class DEV_PART_MANAGER_EXTERNAL_FAMILY_VIEW;

/// What the views hand out: the family of a part or device.
class DEV_API DEV_PART_MANAGER_EXTERNAL_FAMILY_VIEW {
public:
    DEV_FAMILY_ENUM get_external_family_of(DEV_PART_ENUM part) const;
    DEV_FAMILY_ENUM get_external_family_of(DEV_DEVICE_ENUM device) const;
};

/// The same, except that family 13 is reported as family 14: the two share one internal description.
class DEV_API DEV_PART_MANAGER_INTERNAL_FAMILY_VIEW {
public:
    DEV_FAMILY_ENUM get_internal_family_of(DEV_PART_ENUM part) const;
    DEV_FAMILY_ENUM get_internal_family_of(DEV_DEVICE_ENUM device) const;
};

class DEV_API DEV_FAMILY_INFO_MGR_BODY {
public:
    /// The kind of a catalogue file. Operating-conditions records are stored with the parts; any value
    /// other than 1 to 4 names the file that holds everything.
    enum DEV_FAMILY_DATA_TYPE : int {
        FAMILY_DATA = 1,
        DEVICE_DATA = 2,
        PART_DATA = 3,
        OPERATING_CONDITIONS_DATA = 4,
        ALL_DATA = 5,
    };

    /// Made on the first call, destroyed at process exit.
    static DEV_FAMILY_INFO_MGR_BODY* get_instance();

    DEV_FAMILY_INFO_MGR_BODY(DEV_FAMILY_INFO_MGR_BODY const&) = delete;
    DEV_FAMILY_INFO_MGR_BODY& operator=(DEV_FAMILY_INFO_MGR_BODY const&) = delete;
    ~DEV_FAMILY_INFO_MGR_BODY();

    /// From the fixed tables; a number out of range is fatal.
    DEV_FAMILY_ENUM get_family_of(DEV_DEVICE_ENUM device) const;
    DEV_FAMILY_ENUM get_family_of(DEV_PART_ENUM part) const;
    DEV_FAMILY_ENUM get_family_of(DEV_OPERATING_CONDITIONS_ENUM operating_conditions) const;

    DEV_PART_MANAGER_INTERNAL_FAMILY_VIEW const* get_internal_family_view() const { return &m_internal_view; }
    DEV_PART_MANAGER_EXTERNAL_FAMILY_VIEW const* get_external_family_view() const { return &m_external_view; }

    /// The record, loaded on first use. Never null: a record that no installed file holds is fatal.
    DEV_FAMILY_DESC* get_desc_of(DEV_FAMILY_ENUM family);
    DEV_DEVICE_DESC* get_desc_of(DEV_DEVICE_ENUM device);
    DEV_PART_DESC* get_desc_of(DEV_PART_ENUM part);
    DEV_OPERATING_CONDITIONS_DESC* get_desc_of(DEV_OPERATING_CONDITIONS_ENUM operating_conditions);

    /// Loads the family file of the family unless its record is present.
    void load_family_data(DEV_FAMILY_ENUM family);

    /// Loads one catalogue file; true when records were merged. With `given`, that file is read and its
    /// records replace those held.
    bool load_data_from_pdb(DEV_FAMILY_ENUM family, DEV_FAMILY_DATA_TYPE type, FIO_PATH const* given);
    /// Loads the family's family, device and part files in turn, or the one file given.
    bool load_data_from_pdb(DEV_FAMILY_ENUM family, FIO_PATH const* given);

    /// The path of a catalogue archive: `given` when there is one, else the installed one.
    void generate_pdb_path(DEV_FAMILY_ENUM family, DEV_FAMILY_DATA_TYPE type, FIO_PATH const* given,
                           FIO_PATH* pdb_path) const;

    /// The family's data folder, ending in "/".
    void get_ddb_fullpath_of(DEV_FAMILY_ENUM family, std::string* ret_path) const;
    /// The device's data folder, ending in "/". Left as it is for a family whose devices have no folder of
    /// their own; a folder that does not exist is fatal.
    void get_ddb_fullpath_of(DEV_DEVICE_ENUM device, std::string* ret_path);

    /// Reads the installed text catalogue; a failure is fatal. Only the host calls it.
    bool read_default_family_data();

    /// Overwrite one field of a part's record.
    void set_dev_resource_for_part(DEV_PART_ENUM part_enum, DEV_RESOURCE_ENUM resource, int count);
    void set_num_of_io_for_part(DEV_PART_ENUM part_enum, int count);
    void set_num_of_lcells_for_part(DEV_PART_ENUM part_enum, int count);

    /// False, `value` untouched, when the text is no integer.
    bool part_string_to_int(std::string const& text, int* value) const;

    /// Fill the fixed tables; the constructor runs them.
    void init_family_by_part_enum();
    void init_family_by_device_enum();
    void init_family_by_operating_conditions_enum();
    void init_devices_folder_by_family_enum();

    /// The derived part traits: "advanced info" where no programming file can be made, and "fastest grade"
    /// within each group of otherwise equal parts. Both run over every part held, after every load.
    void generate_part_support_traits();
    void generate_fastest_part_traits();

    /// The text catalogue: reads one file, and the files it includes, into the tables.
    bool read_family_data(FIO_PATH const& path);
    /// Apply one key line to the record of the value; false when the line is no key line of the kind.
    bool parse_family_data(std::string const& line, DEV_FAMILY_ENUM family_enum);
    bool parse_device_data(std::string const& line, DEV_DEVICE_ENUM device_enum);
    bool parse_part_data(std::string const& line, DEV_PART_ENUM part_enum);
    bool parse_operating_conditions_data(std::string const& line,
                                         DEV_OPERATING_CONDITIONS_ENUM operating_conditions_enum);

    /// Appends the records of the family and kind to `storage`, creating the lists it needs. Family 58 is
    /// every family in turn.
    void prepare_output(DEV_FAMILY_ENUM family, DEV_FAMILY_DATA_TYPE type, DEV_FAMILY_INFO* storage);
    /// Writes the text form; false when the file could not be opened, written or closed.
    bool write_family_data(DEV_FAMILY_ENUM family, DEV_FAMILY_DATA_TYPE type, FIO_PATH const& path,
                           int compression_level);
    void write_family_desc(DEV_ARCHIVE* fp, DEV_FAMILY_DESC* desc);
    void write_device_desc(DEV_ARCHIVE* fp, DEV_DEVICE_DESC* desc);
    void write_part_desc(DEV_ARCHIVE* fp, DEV_PART_DESC* desc);
    void write_operating_conditions_desc(DEV_ARCHIVE* fp, DEV_OPERATING_CONDITIONS_DESC* desc);
    /// Writes the archive of the family and kind; null `path` means the installed one.
    bool write_data_to_pdb(DEV_FAMILY_ENUM family, DEV_FAMILY_DATA_TYPE type, FIO_PATH const* path,
                           int compression_level);

    /// How many records of each kind the family has in the tables.
    int get_device_count(DEV_FAMILY_ENUM family) const { return m_device_count.at(family); }
    int get_part_count(DEV_FAMILY_ENUM family) const { return m_part_count.at(family); }
    int get_operating_conditions_count(DEV_FAMILY_ENUM family) const {
        return m_operating_conditions_count.at(family);
    }
    DEV_FAMILY_DATA_TYPE get_last_loaded_type() const { return m_last_loaded_type; }

    /// DEV_PART_GENERIC of the installation that the catalogue was made for: the parts lie strictly between
    /// DEV_PART_INVALID and it. Kept here, as the tables are sized by it.
    DEV_PART_ENUM get_part_generic() const { return m_part_generic; }
    bool is_legal_part(DEV_PART_ENUM part) const { return part > DEV_PART_INVALID && part < m_part_generic; }

    /// The slots themselves, null where no record is held. For the derived-trait passes and the writers.
    DEV_PART_DESC* find_part_desc(DEV_PART_ENUM part) const;
    DEV_FAMILY_DESC* find_family_desc(DEV_FAMILY_ENUM family) const;
    DEV_DEVICE_DESC* find_device_desc(DEV_DEVICE_ENUM device) const;

    std::string const& get_devices_folder(DEV_FAMILY_ENUM family) const {
        return m_devices_folder.at(family);
    }

private:
    class TEXT_READER;
    class TEXT_WRITER;
    template <class DESC, class KEY>
    friend struct DEV_CATALOGUE_SLOTS;

    DEV_FAMILY_INFO_MGR_BODY();

    template <class DESC>
    void merge(DEV_DESC_LIST<DESC>* list, bool replace);
    template <class DESC, class KEY>
    DESC* lookup(KEY key);
    void run_derived_trait_passes();

    MEM_VECTOR<DEV_FAMILY_ENUM> m_family_by_device;
    MEM_VECTOR<DEV_FAMILY_ENUM> m_family_by_part;
    MEM_VECTOR<DEV_FAMILY_ENUM> m_family_by_operating_conditions;
    MEM_VECTOR<std::string> m_devices_folder;
    MEM_VECTOR<DEV_FAMILY_DESC*> m_family_descriptors;
    MEM_VECTOR<DEV_DEVICE_DESC*> m_device_descriptors;
    MEM_VECTOR<DEV_PART_DESC*> m_part_descriptors;
    MEM_VECTOR<DEV_OPERATING_CONDITIONS_DESC*> m_operating_conditions_descriptors;
    MEM_VECTOR<int> m_device_count;
    MEM_VECTOR<int> m_part_count;
    MEM_VECTOR<int> m_operating_conditions_count;
    DEV_FAMILY_DATA_TYPE m_last_loaded_type = DEV_FAMILY_DATA_TYPE{0};
    DEV_PART_ENUM m_part_generic = DEV_PART_GENERIC;
    DEV_PART_MANAGER_INTERNAL_FAMILY_VIEW m_internal_view;
    DEV_PART_MANAGER_EXTERNAL_FAMILY_VIEW m_external_view;
};
