// Saving one root object as a file of the current revision's project database, and reading it back.
//
// T names its own file kind: its segment base (the root's class decides the segment and the extension),
// `T::dbm_module_tag` for its fatal errors and `T::dbm_debug(char const*)` for its debug log.
#pragma once

#include "h/pdb_root_sys.h"
#include "host/core/msg.h"
#include "host/design/project.h"

#include <string>

/// The current revision's name: the name manager's compiler instance's, else the current project's loaded
/// revision's. Fatal, under `module_tag`, when neither answers.
inline std::string dbm_pdb_get_revision_name(char const* module_tag) {
    if (HDB_NAME_MGR const* const names = hdb_get_current_name_mgr()) {
        HDB_CMP_ACTION_PT_INSTANCE const* const instance = names->get_compiler_instance();
        MSG_CHECK_AS(module_tag, instance != nullptr, "Compiler instance is not available");
        return instance->get_revision_name();
    }
    if (std::shared_ptr<PJC_PROJECT> const project = PJC_PROJECT::get_current_project()) {
        std::shared_ptr<PJC_REVISION> const revision = project->get_current_revision();
        MSG_CHECK_AS(module_tag, revision != nullptr, "Revision is not loaded");
        return revision->get_name();
    }
    MSG_INTERNAL_ERROR::report("Could not get revision name from HDB or PJC", module_tag, __FILE__, __LINE__);
}

template <class T>
struct DBM_PDB {
    /// Writes `object` as the root of the revision's file of type `type`. False, after the failure has
    /// reported itself and the debug log has a line, when the file could not be written.
    static bool write_file(T const* object, std::string const& revision, std::string const& type, int level,
                           CLW_COMPRESSION_TYPE compression) {
        std::string const path = gen_generate_pdb_filename(revision, type, nullptr);
        bool const is_written = pdb_report_failure([&] {
            PDB_ARCHIVE archive(path);
            bool result = false;
            switch (compression) {
            case CLW_COMPRESSION_NONE: result = pdb_write_(object, archive, "", -1); break;
            case CLW_COMPRESSION_LZMA2: result = pdb_write_lzma2(object, archive, "", level); break;
            default:
                MSG_INTERNAL_ERROR::report("Unsupported compression type.", T::dbm_module_tag, __FILE__,
                                           __LINE__);
            }
            archive.close();
            return result;
        });
        if (!is_written)
            T::dbm_debug("An error occurred while writing the database.");
        return is_written;
    }

    /// The root of the revision's file of type `type`, new for the caller; null when the file is missing
    /// or cannot be read, after the failure has reported itself.
    static T* read_file(std::string const& revision, std::string const& type) {
        std::string const path = gen_generate_pdb_filename(revision, type, nullptr);
        T* root = nullptr;
        bool const is_read = pdb_report_failure([&] {
            PDB_ARCHIVE archive(path);
            bool const result = pdb_read_(root, archive, "");
            archive.close();
            return result;
        });
        if (is_read)
            return root;
        delete root;
        return nullptr;
    }
};
