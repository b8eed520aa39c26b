/*
 * Turns the rows of an enumeration into an array of entries indexed by number and a hash table
 * that leads from a name back to its number. The constructor does all the work in a fixed order:
 * it sizes both containers, enters the rows, names the legal numbers left over, indexes the names
 * of legal numbers, and last checks the rows outside the range against that index. Slots only view
 * strings owned by the entries, so the entries must not be resized or renamed once indexing
 * begins. Any contradiction in the rows ends in a fatal error.
 */
#include "host/names/name_table.h"

#include "host/core/msg.h"

#include <algorithm>
#include <bit>

namespace {

// A leading digit is accepted, because identifiers such as those of kind "2D_INT_" begin with one.
// Empty text needs its own test, since all_of is true for an empty range.
bool is_word(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) {
        return c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    });
}

} // namespace

NAME_TABLE::NAME_TABLE(std::string_view title, NAME_RULES const& rules, std::span<NAME_ROW const> rows)
    : m_title(title), m_first(rules.first), m_last(rules.last), m_unknown(rules.unknown),
      m_lowest(rules.first) {
    int highest = m_last;
    // An upper bound on the names to index: one identifier for each legal number, plus each user
    // text.
    std::size_t names = static_cast<std::size_t>(m_last - m_first) + 1;
    for (NAME_ROW const& row : rows) {
        m_lowest = std::min(m_lowest, row.number);
        highest = std::max(highest, row.number);
        names += !row.user.empty();
    }
    m_entries.resize(static_cast<std::size_t>(highest - m_lowest) + 1);
    // Keeps at least half the slots free, so every probe ends. The device traits have 17 legal
    // numbers and 3 user texts: 20 names, 41 rounded up to 64 slots.
    m_slots.resize(std::bit_ceil(2 * names + 1));

    for (NAME_ROW const& row : rows)
        enter_row(row, rules);

    for (int number = m_lowest; number <= highest; ++number) {
        ENTRY& named = m_entries[static_cast<std::size_t>(number - m_lowest)];
        // Every row is entered by now and none has an empty identifier, so an empty one marks a
        // number without a row.
        if (named.m_identifier.empty()) {
            named.m_identifier = is_legal(number)
                                     ? std::string(rules.kind).append(rules.unnamed) + std::to_string(number)
                                     : m_invalid.m_identifier;
        }
        if (!is_legal(number))
            continue;
        index_name(named.m_identifier, number);
        // A user text equal to its own identifier is skipped, or index_name would refuse it as a
        // duplicate.
        if (!named.m_user.empty() && named.m_user != named.m_identifier)
            index_name(named.m_user, number);
    }

    // No lookup finds the rows outside the legal range, but their texts are written to files and read back,
    // so none of them may stand for a legal value as well.
    for (NAME_ROW const& row : rows) {
        if (is_legal(row.number))
            continue;
        ENTRY const& named = m_entries[static_cast<std::size_t>(row.number - m_lowest)];
        // An empty user text passes, since searching for it ends at a free slot.
        for (std::string const* name : {&named.m_identifier, &named.m_user}) {
            if (auto const legal = find(*name)) {
                refuse("name " + *name + " is both " + std::to_string(*legal) + " and " +
                       std::to_string(row.number));
            }
        }
    }
}

std::optional<int> NAME_TABLE::find(std::string_view name) const {
    SLOT const& slot = m_slots[slot_of(name)];
    return slot.m_name.empty() ? std::nullopt : std::optional(slot.m_number);
}

void NAME_TABLE::enter_row(NAME_ROW const& row, NAME_RULES const& rules) {
    std::string_view identifier = row.identifier;
    // An identifier given in the row is taken as it stands, without the prefix check.
    if (identifier.empty()) {
        if (!row.enumerator.starts_with(rules.prefix))
            refuse(std::string(row.enumerator) + " does not begin with " + std::string(rules.prefix));
        identifier = row.enumerator.substr(rules.prefix.size());
    }
    if (!is_word(identifier))
        refuse("\"" + std::string(identifier) + "\" is no word");
    if (!identifier.starts_with(rules.kind))
        refuse(std::string(identifier) + " does not begin with " + std::string(rules.kind));

    // The index is in range because the constructor lowered m_lowest and raised the highest number
    // to cover every row.
    ENTRY& named = m_entries[static_cast<std::size_t>(row.number - m_lowest)];
    if (!named.m_identifier.empty()) {
        refuse("number " + std::to_string(row.number) + " is both " + named.m_identifier + " and " +
               std::string(identifier));
    }
    named = {std::string(identifier), std::string(row.user), row.values, row.value_type};
}

void NAME_TABLE::index_name(std::string_view name, int number) {
    SLOT& slot = m_slots[slot_of(name)];
    if (!slot.m_name.empty()) {
        refuse("name " + std::string(name) + " is both " + std::to_string(slot.m_number) + " and " +
               std::to_string(number));
    }
    slot = {name, number};
}

/// The slot that holds the name, or else the free one where it belongs.
std::size_t NAME_TABLE::slot_of(std::string_view name) const {
    std::size_t const mask = m_slots.size() - 1;
    // The size is a power of two, so the mask replaces a modulo; with 64 slots, a probe at 63 goes
    // on at 0.
    std::size_t slot = std::hash<std::string_view>()(name) & mask;
    while (!m_slots[slot].m_name.empty() && m_slots[slot].m_name != name)
        slot = (slot + 1) & mask;
    return slot;
}

// Callers count on this not returning: enter_row and index_name would otherwise overwrite the
// earlier holder.
void NAME_TABLE::refuse(std::string const& reason) const {
    MSG_FATAL("Bad name table " + m_title + ": " + reason);
}
