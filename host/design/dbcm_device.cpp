/*
 * Builds a device's block model and answers lookups in it. Filling goes from block types to the
 * intents over them and then to instances, parent before child, because each step takes pointers
 * that an earlier one returned. add_instance does the linking: it gives an instance its path and
 * the next free range of port ids, and enters it in the maps by path, name and place. Lookups by
 * path, name or place read those maps, while instance_of_port searches the ordered instance list
 * to turn an id back into its instance.
 */
#include "host/design/dbcm_device.h"

#include <algorithm>
#include <utility>

IHC_BLOCK::IHC_BLOCK(BCM_SYMBOL name, std::vector<IHC_PORT> ports) : m_name(name), m_ports(std::move(ports)) {
    for (std::size_t i = 0; i < m_ports.size(); ++i) {
        auto const [place, is_new] = m_index.emplace(m_ports[i].m_name, static_cast<int>(i));
        // A second port of the same name would get an id from its place, yet find_port would
        // answer with the first one's place, so get_port_id and get_port_name would no longer be
        // inverses.
        HM_CHECK_MSG(is_new,
                     std::string("Port ") + m_ports[i].m_name.cname() + " declared twice on " + name.cname());
    }
}

int IHC_BLOCK::find_port(BCM_SYMBOL name) const {
    auto const found = m_index.find(name);
    return found == m_index.end() ? -1 : found->second;
}

void DBCM_INTENT::get_ports(std::vector<BCM_SYMBOL>& ports, IHC_PORT_TYPE direction) const {
    // Cleared before the block is tested, so an intent without a block leaves an empty list and
    // not the caller's old names.
    ports.clear();
    if (m_block == nullptr)
        return;
    // Directions are compared for equality: asking for inputs does not list the bidirectional
    // ports.
    for (IHC_PORT const& port : m_block->get_ports())
        if (port.m_type == direction)
            ports.push_back(port.m_name);
}

DBCM_DEVICE::DBCM_DEVICE() = default;
DBCM_DEVICE::~DBCM_DEVICE() = default;

IHC_BLOCK const* DBCM_DEVICE::add_block(BCM_SYMBOL name, std::vector<IHC_PORT> ports) {
    HM_CHECK_MSG(!m_blocks_by_name.contains(name), std::string("Block type given twice: ") + name.cname());
    // The vector holds owning pointers, so a block keeps its address when the vector grows; the
    // name map and the intents rely on that.
    IHC_BLOCK const* const block = m_blocks.emplace_back(new IHC_BLOCK(name, std::move(ports))).get();
    m_blocks_by_name.emplace(name, block);
    return block;
}

DBCM_INTENT const* DBCM_DEVICE::add_intent(BCM_SYMBOL type, IHC_BLOCK const* block) {
    HM_CHECK_MSG(!m_intents_by_type.contains(type), std::string("Intent given twice: ") + type.cname());
    DBCM_INTENT const* const intent = m_intents.emplace_back(new DBCM_INTENT(type, block)).get();
    m_intents_by_type.emplace(type, intent);
    return intent;
}

DBCM_INTENT const* DBCM_DEVICE::find_intent(BCM_SYMBOL type) const {
    auto const found = m_intents_by_type.find(type);
    return found == m_intents_by_type.end() ? nullptr : found->second;
}

void DBCM_DEVICE::add_intent_child(DBCM_INTENT const* parent, BCM_SYMBOL name, DBCM_INTENT const* child) {
    HM_CHECK(parent != nullptr && child != nullptr && !name.is_null());
    // The scan serves two ends: it proves that the parent belongs to this device, and it yields a
    // mutable intent from the caller's const pointer.
    auto const found =
        std::ranges::find_if(m_intents, [&](auto const& intent) { return intent.get() == parent; });
    HM_CHECK_MSG(found != m_intents.end(), "The parent intent is not this device's");
    DBCM_INTENT* const owned = found->get();
    for (DBCM_INTENT::CHILD const& each : owned->m_children)
        HM_CHECK_MSG(each.m_name != name, std::string("Child intent given twice: ") + name.cname());
    owned->m_children.push_back({name, child});
}

DBCM_INTENT_INSTANCE const* DBCM_DEVICE::add_instance(DBCM_INTENT_INSTANCE const* parent, BCM_SYMBOL name,
                                                      DBCM_INTENT const* intent,
                                                      DBCM_COORDINATE const& coordinate) {
    HM_CHECK(intent != nullptr && !name.is_null());
    auto const named = m_by_name.find(name);
    // Only a top-level holder of the name stands in the way of a new top-level instance; a nested
    // holder gives the name up further down.
    bool const is_named_at_top = named != m_by_name.end() && !named->second->get_parent();
    HM_CHECK_MSG(parent || !is_named_at_top, std::string("Instance name given twice: ") + name.cname());
    DBCM_INTENT_INSTANCE* const owner = parent ? owned(parent) : nullptr;
    BCM_HPATH* const parent_path = owner ? owner->m_path : &m_root;
    HM_CHECK_MSG(!parent_path->element_exists(name), std::string("Path given twice: ") + name.cname());

    // Growing a deque at its end leaves its elements where they are, so the raw pointers kept in
    // the lists, the maps and the children stay valid.
    DBCM_INTENT_INSTANCE* const instance = &m_instances.emplace_back();
    // m_instances and m_all grow in step, so one index serves both; owned() depends on it.
    instance->m_index = static_cast<unsigned>(m_all.size());
    instance->m_name = name;
    instance->m_path = parent_path->use_element(name);
    instance->m_intent = intent;
    instance->m_coordinate = coordinate;
    instance->m_parent = parent;
    // With m_next_port at 10, a block of three ports takes ids 10 to 12 and the next instance
    // starts at 13. An instance without ports also records 13 but leaves the counter there, so its
    // successor starts at 13 too.
    instance->m_first_port = m_next_port;
    if (IHC_BLOCK const* const block = intent->get_block())
        m_next_port += static_cast<VGL::UID32>(block->get_ports().size());
    HM_CHECK(m_next_port < DBCM_NO_PORT);

    std::vector<DBCM_INTENT_INSTANCE const*>& siblings = owner ? owner->m_children : m_top_level;
    // Set before the name map is updated below, since comes_before reads the position of the new
    // instance.
    instance->m_position = static_cast<unsigned>(siblings.size());
    siblings.push_back(instance);
    m_all.push_back(instance);
    m_by_path.insert(instance->m_path, instance);
    // A top-level name is unique and wins over nested ones; among nested ones the first met keeps it.
    if (!parent || named == m_by_name.end() ||
        (named->second->get_parent() && comes_before(instance, named->second)))
        m_by_name.insert_or_assign(name, instance);
    // The first instance at a place keeps it; nested instances usually share their parent's.
    m_by_place.insert(coordinate.place_key(), instance);
    return instance;
}

// Instances may be added in another order than the walk's, so the places decide. Places {0, 2}
// come before {1, 0}, even if the latter was added first, and {0} comes before {0, 2} because a
// prefix sorts first.
bool DBCM_DEVICE::comes_before(DBCM_INTENT_INSTANCE const* a, DBCM_INTENT_INSTANCE const* b) {
    // Each instance's places from its top-level ancestor down; an ancestor comes before its descendants.
    auto const places = [](DBCM_INTENT_INSTANCE const* instance) {
        std::vector<unsigned> down;
        for (; instance; instance = instance->get_parent())
            down.push_back(instance->m_position);
        std::ranges::reverse(down);
        return down;
    };
    return std::ranges::lexicographical_compare(places(a), places(b));
}

DBCM_INTENT_INSTANCE* DBCM_DEVICE::owned(DBCM_INTENT_INSTANCE const* instance) {
    std::size_t const index = instance->get_index();
    // An instance of another device can carry an index that is in range here, so its address is
    // compared as well.
    HM_CHECK_MSG(index < m_instances.size() && &m_instances[index] == instance,
                 "The parent instance is not this device's");
    return &m_instances[index];
}

void DBCM_DEVICE::add_coordinate(DBCM_COORDINATE const& coordinate, DBCM_INTENT_INSTANCE const* instance) {
    auto const [place, is_new] = m_by_place.insert(coordinate.place_key(), instance);
    // Adding the same instance again at a place is accepted. The instance's own coordinate does
    // not change, so get_uid_mapping still gives the one from add_instance.
    HM_CHECK_MSG(is_new || place->second == instance, "Two instances at one coordinate");
}

void DBCM_DEVICE::shrink_to_fit() {
    m_all.shrink_to_fit();
    m_top_level.shrink_to_fit();
    for (DBCM_INTENT_INSTANCE& instance : m_instances)
        instance.m_children.shrink_to_fit();
}

IHC_BLOCK const* DBCM_DEVICE::get_block(BCM_SYMBOL name) const {
    auto const found = m_blocks_by_name.find(name);
    return found == m_blocks_by_name.end() ? nullptr : found->second;
}

DBCM_INTENT_INSTANCE const* DBCM_DEVICE::get_intent_instance(BCM_HPATH const* path) const {
    auto const found = m_by_path.find(path);
    return found == m_by_path.end() ? nullptr : found->second;
}

DBCM_INTENT_INSTANCE const* DBCM_DEVICE::get_intent_instance_by_name(BCM_SYMBOL name) const {
    auto const found = m_by_name.find(name);
    return found == m_by_name.end() ? nullptr : found->second;
}

DBCM_INTENT_INSTANCE const* DBCM_DEVICE::get_instance(DBCM_COORDINATE const& coordinate) const {
    auto const found = m_by_place.find(coordinate.place_key());
    return found == m_by_place.end() ? nullptr : found->second;
}

DBCM_COORDINATE DBCM_DEVICE::get_uid_mapping(BCM_SYMBOL name) const {
    DBCM_INTENT_INSTANCE const* const instance = get_intent_instance_by_name(name);
    HM_CHECK_MSG(instance, std::string("No block instance named ") + name.cname());
    return instance->get_coordinate();
}

VGL::UID32 DBCM_DEVICE::get_port_id(BCM_HPATH const* path, BCM_SYMBOL port) const {
    DBCM_INTENT_INSTANCE const* const instance = get_intent_instance(path);
    if (!instance || !instance->get_block())
        return DBCM_NO_PORT;
    int const index = instance->get_block()->find_port(port);
    return index < 0 ? DBCM_NO_PORT : instance->m_first_port + static_cast<VGL::UID32>(index);
}

// Needs m_all sorted by first port id, which holds because add_instance appends with a counter
// that only moves forward. For starts 0, 3, 3, 5 and id 3, the search stops at 5 and the step back
// gives the second 3; the first 3 is an instance without ports.
DBCM_INTENT_INSTANCE const* DBCM_DEVICE::instance_of_port(VGL::UID32 id) const {
    HM_CHECK_MSG(id != DBCM_NO_PORT, "Port id 0xFFFFFFFF names no port");
    HM_CHECK_MSG(id < m_next_port, "Port id " + std::to_string(id) + " names no port");
    // Instances hold their ranges in order; the last one that starts at or below the id holds it. Blocks
    // without ports hold empty ranges, which the search passes over.
    auto const after =
        std::upper_bound(m_all.begin(), m_all.end(), id, [](VGL::UID32 value, auto const* instance) {
            return value < instance->m_first_port;
        });
    // The step back is valid: the first instance starts at 0, so the search never stops at the
    // beginning.
    return *(after - 1);
}

BCM_HPATH const* DBCM_DEVICE::get_port_path(VGL::UID32 id) const {
    return instance_of_port(id)->get_path();
}

BCM_SYMBOL DBCM_DEVICE::get_port_name(VGL::UID32 id) const {
    DBCM_INTENT_INSTANCE const* const instance = instance_of_port(id);
    // The block needs no null test, as an instance whose range holds an id has a port list.
    return instance->get_block()->get_ports()[id - instance->m_first_port].m_name;
}

bool DBCM_DEVICE::has_rpi_mux(VGL::UID32 id) const {
    DBCM_INTENT_INSTANCE const* const instance = instance_of_port(id);
    return instance->get_block()->get_ports()[id - instance->m_first_port].m_has_rpi_mux;
}

bool DBCM_DEVICE::is_top_level_port(BCM_HPATH const* path, BCM_SYMBOL port, IHC_PORT_TYPE direction) const {
    DBCM_INTENT_INSTANCE const* const instance = get_intent_instance(path);
    if (!instance || !instance->get_block())
        return false;
    int const index = instance->get_block()->find_port(port);
    // The sign is tested before the cast, which would turn -1 into a huge index. The parent is not
    // looked at, so a nested instance's port can match too.
    return index >= 0 &&
           instance->get_block()->get_ports()[static_cast<std::size_t>(index)].m_type == direction;
}

namespace {

DBCM_DEVICE::SOURCE& source() {
    // Made on the first call, so a source can be registered during static initialization, whatever
    // the order of the translation units.
    static DBCM_DEVICE::SOURCE s_source;
    return s_source;
}

} // namespace

DBCM_DEVICE* DBCM_DEVICE::read_from_pdb(DEV_PART_ENUM part) {
    // An empty std::function throws when called, so without a registered source the answer is
    // null.
    DBCM_DEVICE* const device = source() ? source()(part) : nullptr;
    if (device)
        device->m_part = part;
    return device;
}

DBCM_DEVICE::SOURCE DBCM_DEVICE::set_source(SOURCE replacement) {
    // The old source goes back to the caller, who can restore it later with another call.
    return std::exchange(source(), std::move(replacement));
}
