// The two records that the assembler database keeps for a device: the die record, the configuration frames
// of the die, and the optional dirt record, the frames that a later revision of the die changes.
//
// The device library knows them only by name and hands them to bitfab's six functions. A test that makes
// records itself includes this header; bitfab frees them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ASMDB_DIE {
    std::string m_device;
    std::vector<std::uint32_t> m_frames;
};

struct ASMDB_DIRT {
    std::vector<std::uint32_t> m_changed_frames;
};
