// Migration: whether a design compiled for one part may move to another. Vertically, to a part of the same
// family with the same package and pinout; by technology, to a part of a family that the catalogue names;
// or along a path that a setting adds.
#include "ddb/dev/catalogue/dev_family_info_mgr_body.h"
#include "ddb/dev/catalogue/dev_family_manager.h"
#include "ddb/dev/catalogue/dev_name_list.h"
#include "ddb/dev/catalogue/dev_operating_conditions.h"
#include "ddb/dev/catalogue/dev_part_manager.h"
#include "host/core/cfg_settings.h"

#include <algorithm>
#include <set>
#include <unordered_set>

namespace {

/// The engineering samples that count as production parts: this device at these speed grades.
constexpr DEV_DEVICE_ENUM s_sample_device_like_production = DEV_DEVICE_ENUM(443);
constexpr DEV_SPEED_ENUM s_production_like_sample_speeds[] = {DEV_SPEED_16, DEV_SPEED_12};
/// The family whose engineering samples are judged by that rule.
constexpr DEV_FAMILY_ENUM s_sample_rule_family = DEV_FAMILY_GALDERMOOR;

/// The catalogue's lookups never answer null: a record that no file holds ends the run there.
DEV_PART_DESC const& record_of(DEV_PART_ENUM part) {
    // The reference is bound to a dereferenced catalogue pointer with no null test here, so every
    // caller in these rules relies on the lookup either finding the record or ending the run.
    return *DEV_FAMILY_INFO_MGR_BODY::get_instance()->get_desc_of(part);
}

DEV_DEVICE_DESC const& record_of(DEV_DEVICE_ENUM device) {
    return *DEV_FAMILY_INFO_MGR_BODY::get_instance()->get_desc_of(device);
}

template <class RANGE, class VALUE>
bool contains(RANGE const& range, VALUE const& value) {
    return std::ranges::find(range, value) != std::ranges::end(range);
}

// This is text handed over with the messages, not a condition the compiler checks, so it has to be
// kept in step with the device enum by hand.
constexpr char const* s_device_range = "mig_device > DEV_DEVICE_INVALID && mig_device < DEV_DEVICE_GENERIC";

// The two message texts differ for each catalogue list while the range text is shared by all
// device lists. The result tells whether a device was read, which other_family_rule uses to tell a
// device with a list from one without.
bool read_device_list(std::string const& text, std::vector<DEV_DEVICE_ENUM>* devices,
                      std::string const& illegal, std::string const& no_valid) {
    return dev_read_name_list(text, devices, DEV_NAME_LIST_MESSAGES{illegal, s_device_range, no_valid});
}

// The boolean result is dropped on purpose of the return value: a device without an exclusion list
// gives an empty vector, in which contains finds nothing, so nothing is excluded.
std::vector<DEV_DEVICE_ENUM> excluded_devices_of(DEV_DEVICE_ENUM device) {
    std::vector<DEV_DEVICE_ENUM> devices;
    dev_get_excluded_migration_device_list_for(device, &devices);
    return devices;
}

// The name argument is evaluated before the call even when debugging is off. The format must take
// exactly one string, so messages with more arguments test S_DEV_DEBUG_MIGRATION themselves and
// call dev_msg_debug directly.
void debug_migration(char const* format, char const* name) {
    if (S_DEV_DEBUG_MIGRATION)
        dev_msg_debug(format, name);
}

bool vertical_core_voltage_check_is_on() {
    // The setting is read once, on the first call, and kept for the rest of the run. A later
    // change of the setting has no effect on the vertical rule.
    static bool const s_enable_vertical_migration_core_voltage_check =
        cfg_is_on("dev_part_manager_enable_vertical_migration_core_voltage_check", true);
    return s_enable_vertical_migration_core_voltage_check;
}

/// What one candidate earned: its bits, and whether a rule judged it at all.
struct JUDGEMENT {
    int m_status = 0;
    // An unjudged candidate is passed on to the paths from the settings. A judged one is not, even
    // when its status is 0, so a rule that returns {0, true} closes that route while {} leaves it
    // open.
    bool m_judged = false;
};

/// The current part, and what the rules keep asking of it.
struct CURRENT_PART {
    DEV_PART_ENUM m_part;
    // This is a reference to the catalogue's record, not a copy, so a CURRENT_PART must not
    // outlive that record.
    DEV_PART_DESC const& m_desc;
    // This flag and those after it are traits of the current part's family, not of the part. They
    // are looked up once per get_migration_status call, so the rules need not ask again for each
    // candidate.
    bool m_vertical;
    bool m_bare_die;
    bool m_technology;
    bool m_pin_count;
    // When set, the vertical rule ignores a difference in family variant; package, pin count and
    // package file suffix must still agree.
    bool m_variant_blind;
};

// Judges a candidate of the current part's own family and can award the bare die bit, the vertical
// bit or both. Whenever it awards nothing it returns unjudged, so a path from the settings may
// still admit a candidate that was refused here, including an excluded one.
JUDGEMENT same_family_rule(CURRENT_PART const& current, DEV_PART_ENUM candidate,
                           DEV_FAMILY_ENUM candidate_family) {
    DEV_PART_MANAGER const part_mgr;
    DEV_PART_DESC const& d = current.m_desc;
    DEV_PART_DESC const& cd = record_of(candidate);
    DEV_DEVICE_ENUM const cv = cd.device;
    // The exclusion list is that of the current part's device only. A candidate whose own device
    // excludes the current one is not stopped here, so the answer can differ with the direction of
    // the move.
    if (cd.traits.test(DEV_PART_TRAIT_NO_MIGRATION) || contains(excluded_devices_of(d.device), cv))
        return {};

    std::vector<DEV_DEVICE_ENUM> part_devices;
    dev_explicit_migration_device_list_for(current.m_part, &part_devices);
    // The part's own device list restricts only when it is not empty. With an empty list every
    // device of the family matches; with a list naming one other device, only that device and the
    // part's own device do.
    bool device_match = cv == d.device || d.migration_devices.empty() || contains(part_devices, cv);

    JUDGEMENT judgement;
    // This must come before the engineering sample rule below, which may clear device_match. The
    // bare die bit therefore depends on neither the sample state nor the core voltage.
    if (current.m_bare_die && device_match && d.package == DEV_PKG_BARE_DIE && cd.package == DEV_PKG_BARE_DIE)
        judgement = {DEV_MIGRATION_BARE_DIE, true};

    // One of the two devices with this trait is enough to require that both parts are samples or
    // both are production parts.
    bool sample_check = part_mgr.test_device_trait_of(d.device, DEV_DEVICE_TRAIT_SAMPLE_STATE_MATTERS) ||
                        part_mgr.test_device_trait_of(cv, DEV_DEVICE_TRAIT_SAMPLE_STATE_MATTERS);
    // For this family the special rule replaces the plain sample comparison. A sample of device
    // 443 at speed grade 12 counts as production, so against a production part the two agree and
    // sample_check is switched off; left on, the raw trait comparison below would refuse the pair.
    // When they disagree, clearing device_match rules out the vertical move.
    if (candidate_family == s_sample_rule_family) {
        if (dev_wdn_es2production_voltage_matches(current.m_part, candidate))
            sample_check = false;
        else
            device_match = false;
    }

    if (current.m_vertical && device_match) {
        bool fits = (current.m_variant_blind || d.family_variant == cd.family_variant) &&
                    d.package == cd.package && d.pin_count == cd.pin_count &&
                    d.package_ddb_file_name_suffix == cd.package_ddb_file_name_suffix;
        // The voltages are looked up only for pairs that already agree in package and pinout, and
        // they must be exactly equal. Switching the setting off skips this step alone.
        if (fits && vertical_core_voltage_check_is_on()) {
            DEV_OPERATING_CONDITIONS const conditions;
            fits =
                conditions.get_default_voltage(current.m_part) == conditions.get_default_voltage(candidate);
        }
        if (fits && sample_check) {
            fits = d.traits.test(DEV_PART_TRAIT_ENGINEERING_SAMPLE) ==
                   cd.traits.test(DEV_PART_TRAIT_ENGINEERING_SAMPLE);
        }
        // The bit is added to what the bare die rule gave, not put in its place: a pair that
        // passes both ends with 4 | 1 = 5.
        if (fits)
            judgement = {judgement.m_status | DEV_MIGRATION_VERTICAL, true};
    }
    return judgement;
}

// Judges a candidate of another family in three stages: its family must be a named target, one of
// three catalogue routes must lead to it, and then traits, package and pin count decide the bits.
// Failing either of the first two leaves it unjudged and open to the settings; most failures in
// the last stage are final.
JUDGEMENT other_family_rule(CURRENT_PART const& current, DEV_PART_ENUM candidate,
                            DEV_FAMILY_ENUM candidate_family) {
    if (!current.m_technology)
        return {};
    DEV_FAMILY_MANAGER const family_mgr;
    DEV_PART_DESC const& d = current.m_desc;
    DEV_PART_DESC const& cd = record_of(candidate);
    std::vector<DEV_FAMILY_ENUM> families;
    // A family that has the technology trait but names no target families is a contradiction in
    // the catalogue data, so the run ends instead of reporting that no migration exists.
    if (!family_mgr.get_tech_migration_families_of(d.family, &families)) {
        DEV_FATAL(
            stl_sprintf("get_migration_status: Tech migr. supported for %s, but found no tech migr. families "
                        "marked for it (MIGRATION_DEVICES list).",
                        dstr_get_user_string(d.family)));
    }
    if (!contains(families, candidate_family))
        return {};
    debug_migration("get_migration_status: checking tech migration %s.", dstr_get_user_string(candidate));

    std::vector<DEV_DEVICE_ENUM> device_devices;
    // The result is kept because a device with a list is held to that list, while one without a
    // list falls back on comparing logic cell counts.
    bool const has_device_list = dev_explicit_tech_migration_device_list_for(d.device, &device_devices);
    std::vector<DEV_DEVICE_ENUM> part_devices;
    dev_explicit_migration_device_list_for(current.m_part, &part_devices);
    std::vector<DEV_PART_ENUM> part_parts;
    dev_explicit_migration_part_list_for_part(current.m_part, &part_parts);

    // An explicit list takes precedence: equal cell counts matter only where the device has none.
    // Without a list, 5000 against 5000 passes, but 0 against 0 does not, since two records
    // without a count would otherwise match. The exclusion list limits this route only; the two
    // part-level routes below do not consult it.
    bool const by_device_list =
        (contains(device_devices, cd.device) ||
         (!has_device_list && d.num_of_lcells == cd.num_of_lcells && d.num_of_lcells != 0)) &&
        !contains(excluded_devices_of(d.device), cd.device);
    bool const by_part_devices = cd.device != d.device && contains(part_devices, cd.device);
    bool const by_part_parts = contains(part_parts, candidate);
    if (!by_device_list && !by_part_devices && !by_part_parts)
        return {};

    // From here on the catalogue has named the candidate, so a refusal by trait or package counts
    // as judged with status 0, and the settings are not asked about it.
    JUDGEMENT judgement{0, true};
    if (cd.traits.test(DEV_PART_TRAIT_NO_MIGRATION) ||
        !family_mgr.test_trait_of(candidate_family, DEV_FAMILY_TRAIT_TECHNOLOGY_MIGRATION) ||
        d.package != cd.package)
        return judgement;
    // With equal pin counts the plain technology bit is enough, and the pin count traits of the
    // two families play no part.
    if (d.pin_count == cd.pin_count)
        return {DEV_MIGRATION_TECHNOLOGY, true};
    // The pin counts differ here. The current family, the candidate's family and the part's own
    // part list must all permit that; being reached through a device list is not enough. If the
    // candidate's side fails, it goes back as unjudged and the settings may still add it.
    if (current.m_pin_count) {
        if (!family_mgr.test_trait_of(candidate_family, DEV_FAMILY_TRAIT_PIN_COUNT_MIGRATION) ||
            !by_part_parts)
            return {};
        return {DEV_MIGRATION_TECHNOLOGY_PIN_COUNT, true};
    }
    // The pin counts differ and the current family does not support that, so the candidate stays
    // judged with no bits.
    return judgement;
}

} // namespace

int DEV_PART_MANAGER::get_migration_status(DEV_PART_ENUM part_enum,
                                           std::vector<DEV_PART_ENUM> const& mig_parts) const {
    DEV_CHECK((part_enum < DEV_PART_GENERIC) && (part_enum > DEV_PART_INVALID));
    DEV_CHECK_MSG(!mig_parts.empty(), "Empty mig_parts list passed to get_migration_status");
    DEV_PART_DESC const* const CURRENT_PART_DESC = &record_of(part_enum);
    DEV_CHECK(CURRENT_PART_DESC->family > DEV_FAMILY_INVALID &&
              CURRENT_PART_DESC->family < DEV_FAMILY_GENERIC);
    // The result is not used. The call fixes the moment at which the setting is read: at the first
    // status query, even one that returns early or never compares voltages.
    vertical_core_voltage_check_is_on();

    DEV_FAMILY_MANAGER const family_mgr;
    DEV_FAMILY_ENUM const family = CURRENT_PART_DESC->family;
    // The values are matched to the fields by position. All the flags are bool, so swapping two of
    // them would compile and silently apply the wrong rule.
    CURRENT_PART const current{part_enum,
                               *CURRENT_PART_DESC,
                               family_mgr.test_trait_of(family, DEV_FAMILY_TRAIT_VERTICAL_MIGRATION),
                               family_mgr.test_trait_of(family, DEV_FAMILY_TRAIT_BARE_DIE_MIGRATION),
                               family_mgr.test_trait_of(family, DEV_FAMILY_TRAIT_TECHNOLOGY_MIGRATION),
                               family_mgr.test_trait_of(family, DEV_FAMILY_TRAIT_PIN_COUNT_MIGRATION),
                               family_mgr.test_trait_of(family, DEV_FAMILY_TRAIT_VARIANT_BLIND_MIGRATION)};
    // This return and the next come before any candidate is looked at, so the settings cannot add
    // a path for a part that forbids migration or whose family has none of the four traits.
    if (CURRENT_PART_DESC->traits.test(DEV_PART_TRAIT_NO_MIGRATION))
        return 0;
    if (!current.m_vertical && !current.m_bare_die && !current.m_technology && !current.m_pin_count)
        return 0;

    int status = 0;
    for (DEV_PART_ENUM const compared_part_enum : mig_parts) {
        debug_migration("get_migration_status: checking migration %s.",
                        dstr_get_user_string(compared_part_enum));
        DEV_CHECK((compared_part_enum < DEV_PART_GENERIC) && (compared_part_enum > DEV_PART_INVALID));
        DEV_FAMILY_ENUM const candidate_family = get_family_of(compared_part_enum);
        JUDGEMENT judgement = family == candidate_family
                                  ? same_family_rule(current, compared_part_enum, candidate_family)
                                  : other_family_rule(current, compared_part_enum, candidate_family);
        // The settings are consulted only for candidates that no rule judged. If they do not name
        // the path either, the whole query ends with 0 and the bits gathered from earlier
        // candidates are discarded.
        if (!judgement.m_judged) {
            judgement.m_judged = DEV_PART_MANAGER_UTIL::parse_migration_part_from_ini(
                part_enum, compared_part_enum, judgement.m_status);
            if (!judgement.m_judged)
                return 0;
        }
        // Bits accumulate over the list: a vertical candidate (1) and a technology candidate (2)
        // give 3. A candidate judged with status 0 adds nothing and does not end the loop.
        status |= judgement.m_status;
    }
    return status;
}

bool DEV_PART_MANAGER::migration_is_valid(DEV_PART_ENUM part_enum,
                                          std::vector<DEV_PART_ENUM> const& mig_parts,
                                          std::vector<DEV_PART_ENUM>* unreachable_parts,
                                          std::vector<DEV_PART_ENUM>* conflicting_parts) const {
    DEV_CHECK((part_enum < DEV_PART_GENERIC) && (part_enum > DEV_PART_INVALID));
    if (unreachable_parts)
        unreachable_parts->clear();
    bool valid = true;
    // A set names a part once even if it conflicts with several others, and returns the
    // conflicting parts in ascending enum order instead of list order.
    std::set<int> conflicts;
    for (std::size_t x = 0; x < mig_parts.size(); ++x) {
        // Each candidate is passed as a list of one, because a longer list would give a single
        // answer for all and not show which part failed.
        if (get_migration_status(part_enum, {mig_parts[x]}) == 0) {
            if (unreachable_parts)
                unreachable_parts->push_back(mig_parts[x]);
            valid = false;
            continue;
        }
        // Each pair is tested once, from the earlier part to the later, so the order of mig_parts
        // can affect the answer. A later part that the current part cannot reach is left out here;
        // it is reported as unreachable on its own turn.
        for (std::size_t y = x + 1; y < mig_parts.size(); ++y) {
            if (get_migration_status(part_enum, {mig_parts[y]}) != 0 &&
                get_migration_status(mig_parts[x], {mig_parts[y]}) == 0) {
                conflicts.insert(mig_parts[x]);
                conflicts.insert(mig_parts[y]);
                valid = false;
            }
        }
    }
    // The caller's vector is replaced only when there are conflicts; otherwise it keeps what it
    // held, so the return value is what tells the two cases apart.
    if (conflicting_parts && !conflicts.empty()) {
        conflicting_parts->clear();
        for (int const each : conflicts)
            conflicting_parts->push_back(DEV_PART_ENUM(each));
    }
    return valid;
}

int DEV_PART_MANAGER::get_migration_path(DEV_PART_ENUM part_enum, std::vector<DEV_PART_ENUM>& mig_parts,
                                         bool installed, std::vector<DEV_FAMILY_ENUM> const* to_families,
                                         int mig_filter, bool hide_unlisted) const {
    DEV_CHECK(part_enum > DEV_PART_INVALID && part_enum < DEV_PART_GENERIC);
    DEV_CHECK_MSG(mig_parts.empty(), "mig_parts list passed to get_migration_path must be empty");
    DEV_PART_DESC const* const CURRENT_PART_DESC = &record_of(part_enum);
    DEV_FAMILY_ENUM const CURRENT_FAMILY = CURRENT_PART_DESC->family;
    DEV_CHECK(CURRENT_FAMILY > DEV_FAMILY_INVALID && CURRENT_FAMILY < DEV_FAMILY_GENERIC);

    DEV_FAMILY_MANAGER const family_mgr;
    bool const technology = family_mgr.test_trait_of(CURRENT_FAMILY, DEV_FAMILY_TRAIT_TECHNOLOGY_MIGRATION);
    // The pin count trait alone does not open a path here, because other_family_rule awards the
    // pin count bit only to families that also have the technology trait.
    if (CURRENT_PART_DESC->traits.test(DEV_PART_TRAIT_NO_MIGRATION) ||
        (!family_mgr.test_trait_of(CURRENT_FAMILY, DEV_FAMILY_TRAIT_VERTICAL_MIGRATION) &&
         !family_mgr.test_trait_of(CURRENT_FAMILY, DEV_FAMILY_TRAIT_BARE_DIE_MIGRATION) && !technology))
        return 0;

    std::vector<DEV_FAMILY_ENUM> targets;
    if (to_families) {
        // A caller's list is taken as it is: the part's own family is not added, so vertical moves
        // are found only if the caller names it. A null pointer selects the default targets,
        // whereas an empty list is fatal below.
        targets = *to_families;
    } else {
        if (technology && !family_mgr.get_tech_migration_families_of(CURRENT_FAMILY, &targets)) {
            DEV_FATAL(stl_sprintf(
                "get_migration_path: Tech migr. supported for %s, but found no tech migr. families "
                "marked for it (MIGRATION_DEVICES list).",
                dstr_get_user_string(CURRENT_FAMILY)));
        }
        targets.push_back(CURRENT_FAMILY);
    }
    DEV_CHECK_MSG(!targets.empty(), "Empty to_families list passed to get_migration_path");

    int result = 0;
    std::vector<DEV_PART_ENUM> listing;
    // Each part is judged once, though the growing listing presents it again with every later family.
    std::unordered_set<int> examined;
    for (DEV_FAMILY_ENUM const target : targets) {
        if (!filter_part_list(&listing, dstr_get_debug_string(target), "", "", "", hide_unlisted,
                              installed) &&
            S_DEV_DEBUG_MIGRATION)
            dev_msg_debug("Warning, no parts available for family %s", dstr_get_user_string(target));
        // The part itself is not skipped, so when its own family is a target it is judged like the
        // others and can appear in its own path.
        for (DEV_PART_ENUM const listed : listing) {
            if (!examined.insert(listed).second)
                continue;
            int const status = get_migration_status(part_enum, {listed});
            if (status == 0)
                continue;
            // This is an exact match, not a minimum: with installed false, only parts whose device
            // is not installed are kept. Passing DEV_PART_INVALID limits the question to the
            // device's files, without the part's pad and package files.
            if (device_is_installed(record_of(listed).device, DEV_PART_INVALID) != installed) {
                debug_migration("get_migration_path() rejected %s", dstr_get_debug_string(listed));
                continue;
            }
            // DEV_MIGRATION_ANY is compared as a whole value because no rule ever sets bit 16.
            // Other filters work as masks: 3 accepts a status of 5, since 3 & 5 = 1, and rejects
            // 4.
            if (mig_filter != DEV_MIGRATION_ANY && (mig_filter & status) == 0) {
                debug_migration("get_migration_path() rejected %s because it failed mig_filter",
                                dstr_get_debug_string(listed));
                continue;
            }
            debug_migration("get_migration_path() adding mig part %s to return returned list",
                            dstr_get_debug_string(listed));
            // Only parts that passed every filter contribute, so the returned bits describe
            // exactly the parts in mig_parts.
            result |= status;
            mig_parts.push_back(listed);
        }
    }
    if (S_DEV_DEBUG_MIGRATION) {
        for (std::size_t i = 0; i < mig_parts.size(); ++i)
            dev_msg_debug("get_migration_path()'s resulting mig_part[%d] =  %s", static_cast<int>(i),
                          dstr_get_debug_string(mig_parts[i]));
    }
    return result;
}

void DEV_PART_MANAGER::get_nonmigratable_parts_within_migration_group(
    DEV_PART_ENUM part_enum, std::vector<DEV_PART_ENUM>& mig_parts, bool installed,
    std::vector<DEV_FAMILY_ENUM> const* to_families) const {
    mig_parts.clear();
    DEV_CHECK(part_enum > DEV_PART_INVALID && part_enum < DEV_PART_GENERIC);
    DEV_PART_DESC const* const CURRENT_PART_DESC = &record_of(part_enum);
    DEV_DEVICE_ENUM const CURRENT_DEVICE = CURRENT_PART_DESC->device;
    DEV_CHECK(CURRENT_DEVICE > DEV_DEVICE_INVALID && CURRENT_DEVICE < DEV_DEVICE_GENERIC);
    DEV_FAMILY_ENUM const CURRENT_FAMILY = CURRENT_PART_DESC->family;
    DEV_CHECK(CURRENT_FAMILY > DEV_FAMILY_INVALID && CURRENT_FAMILY < DEV_FAMILY_GENERIC);

    std::vector<DEV_PART_ENUM> own;
    // The part's own path is computed first, with the same families and installed flag as the
    // companions' paths below, so that the two can be compared.
    get_migration_path(part_enum, own, installed, to_families, DEV_MIGRATION_ANY, true);
    for (DEV_PART_ENUM const each : own) {
        if (S_DEV_DEBUG_MIGRATION)
            dev_msg_debug("nonmigratable_group of %s preexisting migratable inserted %s",
                          dstr_get_user_string(part_enum), dstr_get_user_string(each));
    }

    std::vector<DEV_PART_ENUM> companions;
    filter_part_list(&companions, dstr_get_debug_string(CURRENT_FAMILY),
                     dstr_get_debug_string(CURRENT_DEVICE), "", "", "", true, installed);
    for (DEV_PART_ENUM const companion : companions) {
        if (companion == part_enum)
            continue;
        // A fresh vector is needed for each companion, because get_migration_path ends the run
        // when it is given one that is not empty.
        std::vector<DEV_PART_ENUM> reached;
        get_migration_path(companion, reached, installed, to_families, DEV_MIGRATION_ANY, true);
        for (DEV_PART_ENUM const target : reached) {
            char const* const reason = contains(own, target)         ? "because it migrates"
                                       : contains(mig_parts, target) ? "because it's already in return list"
                                                                     : nullptr;
            if (reason) {
                if (S_DEV_DEBUG_MIGRATION)
                    dev_msg_debug("nonmigratable_group of %s rejecting %s companion of %s %s",
                                  dstr_get_user_string(part_enum), dstr_get_user_string(target),
                                  dstr_get_user_string(companion), reason);
                break;
            }
            mig_parts.push_back(target);
        }
    }
}

bool DEV_PART_MANAGER::get_explicit_tech_migration_device_list_for(
    DEV_DEVICE_ENUM device, std::vector<DEV_DEVICE_ENUM>* devices) const {
    return dev_explicit_tech_migration_device_list_for(device, devices);
}

bool dev_explicit_tech_migration_device_list_for(DEV_DEVICE_ENUM device,
                                                 std::vector<DEV_DEVICE_ENUM>* devices) {
    DEV_CHECK_MSG(devices, "NULL device vector passed to get_explicit_tech_migration_device_list_for");
    return read_device_list(record_of(device).migration_devices, devices,
                            "Encountered illegal device %s in MIGRATION_DEVICES list",
                            "Found no valid devices in non-empty MIGRATION_DEVICES list %s");
}

bool dev_get_excluded_migration_device_list_for(DEV_DEVICE_ENUM device,
                                                std::vector<DEV_DEVICE_ENUM>* devices) {
    DEV_CHECK_MSG(devices, "NULL device vector passed to dev_get_excluded_migration_device_list_for");
    return read_device_list(record_of(device).migration_devices_exclude, devices,
                            "Encountered illegal device %s in MIGRATION_DEVICES_EXCLUDE list",
                            "Found no valid devices in non-empty MIGRATION_DEVICES_EXCLUDE list %s");
}

bool dev_explicit_migration_device_list_for(DEV_PART_ENUM part, std::vector<DEV_DEVICE_ENUM>* devices) {
    DEV_CHECK_MSG(devices, "NULL device vector passed to dev_explicit_migration_device_list_for");
    // This list comes from the part record, not the device record, so the part's name is built
    // into the messages to show which record is at fault.
    std::string const name = dstr_get_debug_string(part);
    return read_device_list(record_of(part).migration_devices, devices,
                            "Encountered illegal device %s in " + name + " MIGRATION_DEVICES list",
                            "Found no valid devices in non-empty " + name + " MIGRATION_DEVICES list %s");
}

bool dev_explicit_migration_part_list_for_part(DEV_PART_ENUM part, std::vector<DEV_PART_ENUM>* parts) {
    DEV_CHECK_MSG(parts, "NULL part vector passed to dev_explicit_migration_part_list_for_part");
    // These texts are the same for every part, so they are built once; the device list messages
    // above contain the part's name and cannot be shared that way.
    static DEV_NAME_LIST_MESSAGES const messages{"Encountered illegal part %s in MIGRATION_PARTS list",
                                                 "mig_part > DEV_PART_INVALID && mig_part < DEV_PART_GENERIC",
                                                 "Found no valid parts in non-empty MIGRATION_PARTS list %s"};
    return dev_read_name_list(record_of(part).migration_parts, parts, messages);
}

bool dev_migration_allowed_by_explicit_lists(DEV_DEVICE_ENUM from_device, DEV_DEVICE_ENUM to_device) {
    // Only the from device's list is read, so swapping the arguments may change the answer.
    return !contains(excluded_devices_of(from_device), to_device);
}

bool dev_wdn_es2production_voltage_matches(DEV_PART_ENUM part1, DEV_PART_ENUM part2) {
    DEV_CHECK((part1 < DEV_PART_GENERIC) && (part1 > DEV_PART_INVALID));
    DEV_CHECK((part2 < DEV_PART_GENERIC) && (part2 > DEV_PART_INVALID));
    auto const counts_as_production = [](DEV_PART_ENUM part) {
        DEV_PART_DESC const& desc = record_of(part);
        if (!desc.traits.test(DEV_PART_TRAIT_ENGINEERING_SAMPLE))
            return true;
        return desc.device == s_sample_device_like_production &&
               contains(s_production_like_sample_speeds, desc.speed_grade);
    };
    // The parts need only fall on the same side: two samples that do not count as production also
    // match, while such a sample and a production part do not.
    return counts_as_production(part1) == counts_as_production(part2);
}

bool DEV_PART_MANAGER_UTIL::tokenize_str(std::string const& text, std::string const& separators,
                                         std::vector<std::string>& tokens) {
    std::size_t position = 0;
    // The separators are a set of characters, not one string, and a run of them is skipped as a
    // whole, so no empty token arises: "A, B" cut at ", " gives "A" and "B".
    while ((position = text.find_first_not_of(separators, position)) != std::string::npos) {
        // The last token may have no separator after it; the search then returns npos, and the
        // minimum brings that back to the end of the text.
        std::size_t const end = std::min(text.find_first_of(separators, position), text.size());
        tokens.push_back(text.substr(position, end - position));
        position = end;
    }
    return !tokens.empty();
}

bool DEV_PART_MANAGER_UTIL::is_migration_path_from_ini_valid(DEV_PART_ENUM from_part, DEV_PART_ENUM to_part,
                                                             std::string const& ini_key) {
    std::string const value = cfg_get_value(ini_key);
    if (value.empty())
        return false;
    std::vector<std::string> sides;
    // The text is cut at each '-' and each '>', and exactly two sides must remain, so one setting
    // holds the path of a single from part. "X -> Y, Z" gives "X " and " Y, Z".
    if (!tokenize_str(value, "->", sides) || sides.size() != 2)
        return false;
    std::vector<std::string> left;
    // The tokenizer's result is tested first, so front() is never called on an empty vector when
    // the left side is blank. Only the first word on that side is looked up.
    if (!tokenize_str(sides[0], " ", left) || dstr_get_dev_part_enum_by_string(left.front()) != from_part)
        return false;
    std::vector<std::string> right;
    tokenize_str(sides[1], ", ", right);
    // Unlike the from part, which is resolved to its enum, the targets are compared as text, so
    // each must be spelled exactly like the part's user string, including case.
    return contains(right, std::string(dstr_get_user_string(to_part)));
}

bool DEV_PART_MANAGER_UTIL::parse_migration_part_from_ini(DEV_PART_ENUM from_part, DEV_PART_ENUM to_part,
                                                          int& status) {
    // Both settings are evaluated before either is used, so a path listed in both earns 2 | 1 = 3.
    bool const technology = is_migration_path_from_ini_valid(from_part, to_part, "dev_add_to_tech_mig_path");
    bool const vertical = is_migration_path_from_ini_valid(from_part, to_part, "dev_add_to_vert_mig_path");
    if (technology)
        status |= DEV_MIGRATION_TECHNOLOGY;
    if (vertical)
        status |= DEV_MIGRATION_VERTICAL;
    return technology || vertical;
}
