// The hard-cell libraries, the routing switches and the block drawings: reading their files against a bare
// pass over the same lines, the lookups against a standard hash map with the same keys, and growth with size.
#include "bench/support/bench.h"
#include "ddb/dev/cells/dev_hc_info.h"
#include "ddb/dev/drawings/dev_gly_acad_file.h"
#include "ddb/dev/drawings/dev_gly_info.h"
#include "ddb/dev/switches/dev_routing_switch_info.h"
#include "host/core/fio_path.h"
#include "tests/support/files.h"

#include <fstream>
#include <random>
#include <unordered_map>

namespace {

// The record number that registry.hci gives LOGIC_ELEMENT (record_3), and also the low byte of the
// cell ids built below: cell 5 becomes (5 << 8) | 3 = 1283. Changing it means changing the
// registry text too.
constexpr int LIBRARY_ID = 3;

// The scale counts in tenths: when bench_size gives 50,000, scale 10 makes 50,000 cells and scale
// 1 makes 5,000.
int cell_count(int scale) {
    return bench_size(50'000, 200) * scale / 10;
}

/// A library file of `cells` logic elements of seven inputs each, with 16 distinct LUT masks.
std::string const& library_file(int cells) {
    // Each size is written once per run. References into a std::map survive later insertions, so
    // names already handed out stay valid.
    static std::map<int, std::string> written;
    auto const found = written.find(cells);
    if (found != written.end())
        return found->second;
    // Their number must agree with the INT_INPUT_COUNT = 7 written into each module.
    static char const* const inputs[] = {"dataa", "datab", "datac", "datad", "clk", "data[0]", "data[1]"};
    std::string text = "type LOGIC_ELEMENT\nSTRING_VERSION = 1\n";
    for (int i = 0; i < cells; ++i) {
        // A cell takes 34 lines: five here, four for each of the seven inputs and one to close the
        // module. With the two lines before and the one after, 50,000 cells make 1,700,003 lines.
        text += "module CELL_" + std::to_string(i) + "\n\tSTRING_NAME = CELL_" + std::to_string(i) +
                "\n\tINT_INPUT_COUNT = 7\n\tINT_LUT_COUNT = 1\n\tQWORD_LUTMASK = " +
                std::to_string(1000 + i % 16) + "\n";
        for (char const* input : inputs)
            text += std::string("\tinput ") + input +
                    "\n\t\tFLOAT_X_POSITION = 1.5\n\t\tFLOAT_Y_POSITION = 3.0\n"
                    "\tend_input\n";
        text += "end_module\n";
    }
    text += "end_type\n";
    std::string const name = "cells_" + std::to_string(cells) + ".lib";
    write_file(name, text);
    // The registry text does not depend on the size, so writing it again for another size changes
    // nothing. Its valid fields are the four that each module sets, plus INT_ID.
    write_file("registry.hci", "INT_FAMILY_ENUM = TEASEL\nSTRING_VERSION = 1\nrecord_3 LOGIC_ELEMENT\n"
                               "STRING_VERSION = 1\nINT_WYSIWYG_TYPE_ENUM = LOGIC_ATOM\n"
                               "INT_VEC_VALID_FIELDS = { INT_ID STRING_NAME INT_INPUT_COUNT INT_LUT_COUNT "
                               "QWORD_LUTMASK }\nend_record\n");
    // Returns the string held in the map, because the local name dies with this call.
    return written.emplace(cells, name).first->second;
}

// Reads the registry and then the library into a new body that the caller owns. library_file has
// to run before either read, since it is what writes registry.hci as well as the library.
std::unique_ptr<DEV_HC_INFO_BODY> read_registry(int cells) {
    std::string const& library = library_file(cells);
    auto registry = std::make_unique<DEV_HC_INFO_BODY>();
    registry->read_hc_info_file(FIO_PATH("registry.hci"));
    registry->read_library_file(FIO_PATH(library));
    return registry;
}

// The baseline for the text readers: the file is opened anew in each pass, so the cost of opening
// it is part of the time.
void count_lines(std::string const& path, benchmark::State& state) {
    for (auto _ : state) {
        std::ifstream input(path);
        std::size_t lines = 0;
        for (std::string line; std::getline(input, line);)
            ++lines;
        // Keeps the compiler from dropping a count that nothing else uses.
        benchmark::DoNotOptimize(lines);
    }
}

void read_cells(benchmark::State& state, int scale) {
    int const cells = cell_count(scale);
    // Writes the file before the clock starts; the call inside read_registry then only finds its
    // name in the map.
    library_file(cells);
    // The registry returned is a temporary that dies at the end of the statement, so the time
    // covers building, reading and destroying it.
    for (auto _ : state)
        benchmark::DoNotOptimize(read_registry(cells));
    state.SetItemsProcessed(state.iterations() * cells);
}

void read_hard_cell_text(benchmark::State& state) {
    read_cells(state, 10);
}
BENCHMARK(read_hard_cell_text)->Unit(benchmark::kMillisecond);

void read_hard_cell_text_tenth(benchmark::State& state) {
    read_cells(state, 1);
}
BENCHMARK(read_hard_cell_text_tenth)->Unit(benchmark::kMillisecond);

void getline_hard_cell_text(benchmark::State& state) {
    count_lines(library_file(cell_count(10)), state);
}
BENCHMARK(getline_hard_cell_text)->Unit(benchmark::kMillisecond);

// Only the archive round trip is timed; the text is read once beforehand. No ratio at the end of
// the file uses this result.
void write_and_load_hard_cell_archive(benchmark::State& state) {
    auto const registry = read_registry(cell_count(10));
    DEV_HC_LIBRARY* const library = registry->get_library(LIBRARY_ID);
    FIO_PATH const archive("cells.ddb");
    for (auto _ : state) {
        // The write has to come first, because the load reads the archive that it has just made.
        library->write_library_to_pdb(&archive, 1);
        library->load_library_from_pdb(&archive);
    }
}
BENCHMARK(write_and_load_hard_cell_archive)->Unit(benchmark::kMillisecond);

/// The names that the lookups ask for, each present.
std::vector<std::string> names_asked(int cells) {
    // The fixed seed gives the same names in the same order to both lookup benchmarks, so their
    // times compare like with like. The remainder keeps each number below `cells`, which must not
    // be zero.
    std::mt19937 random(3);
    std::vector<std::string> names;
    for (int i = 0; i < 10'000; ++i)
        names.push_back("CELL_" + std::to_string(random() % static_cast<unsigned>(cells)));
    return names;
}

void find_cell_by_name(benchmark::State& state) {
    int const cells = cell_count(10);
    auto const registry = read_registry(cells);
    auto const names = names_asked(cells);
    // One iteration is 10,000 lookups, so the time reported is for the whole batch and not for one
    // name.
    for (auto _ : state)
        for (std::string const& name : names)
            benchmark::DoNotOptimize(registry->get_hc_id(name.c_str()));
}
BENCHMARK(find_cell_by_name);

void find_name_in_unordered_map(benchmark::State& state) {
    int const cells = cell_count(10);
    std::unordered_map<std::string, int> ids;
    // Uses the same names as the library file, with ids composed from the cell's position and
    // LIBRARY_ID.
    for (int i = 0; i < cells; ++i)
        ids.emplace("CELL_" + std::to_string(i), (i << 8) | LIBRARY_ID);
    auto const names = names_asked(cells);
    // The result of find is dereferenced without a check for end(), which holds only while
    // names_asked draws from the same number of cells as the map was filled with.
    for (auto _ : state)
        for (std::string const& name : names)
            benchmark::DoNotOptimize(ids.find(name)->second);
}
BENCHMARK(find_name_in_unordered_map);

void find_cells_by_lut_mask(benchmark::State& state) {
    auto const registry = read_registry(cell_count(10));
    std::vector<int> ids;
    // One query ahead of the loop keeps any work that only a first query does out of the time
    // measured.
    registry->get_matching_records(DEV_HC_RECORD_LOGIC_ELEMENT, DEV_HC_FIELD_QWORD_LUTMASK, 0x1000ull, &ids,
                                   false);
    for (auto _ : state)
        for (unsigned long long mask = 0x1000; mask < 0x1010; ++mask) {
            // Clearing empties the vector but leaves its capacity, so later queries can reuse the
            // memory.
            ids.clear();
            registry->get_matching_records(DEV_HC_RECORD_LOGIC_ELEMENT, DEV_HC_FIELD_QWORD_LUTMASK, mask,
                                           &ids, false);
            benchmark::DoNotOptimize(ids.data());
        }
}
BENCHMARK(find_cells_by_lut_mask);

void find_mask_in_unordered_map(benchmark::State& state) {
    int const cells = cell_count(10);
    std::unordered_map<unsigned long long, std::vector<int>> by_mask;
    // Deals the cells out over 16 keys, 0x1000 to 0x100f: cell 17 goes under 0x1001, as cell 1
    // does. With 50,000 cells each key holds 3,125 ids.
    for (int i = 0; i < cells; ++i)
        by_mask[0x1000 + static_cast<unsigned>(i % 16)].push_back((i << 8) | LIBRARY_ID);
    std::vector<int> ids;
    for (auto _ : state)
        for (unsigned long long mask = 0x1000; mask < 0x1010; ++mask) {
            ids.clear();
            std::vector<int> const& found = by_mask.find(mask)->second;
            // Copies the ids out, so that the baseline also pays for filling a vector of the
            // caller's.
            ids.insert(ids.end(), found.begin(), found.end());
            benchmark::DoNotOptimize(ids.data());
        }
}
BENCHMARK(find_mask_in_unordered_map);

// Runs on fewer cells than the other lookups and goes round them: 100,000 queries over 2,000 cells
// ask for each cell 50 times. The result is reported per query and enters no ratio.
void equivalence_queries(benchmark::State& state) {
    int const cells = bench_size(2'000, 100);
    auto const registry = read_registry(cells);
    std::vector<int> ids;
    int const queries = bench_size(100'000, 100);
    for (auto _ : state)
        for (int i = 0; i < queries; ++i) {
            registry->get_logically_equivalent_cell_ids(((i % cells) << 8) | LIBRARY_ID, &ids);
            benchmark::DoNotOptimize(ids.data());
        }
    state.SetItemsProcessed(state.iterations() * queries);
}
BENCHMARK(equivalence_queries)->Unit(benchmark::kMillisecond);

/// An rsi file of many switch blocks.
std::string const& rsi_file() {
    // The lambda runs on the first call only; later calls return the stored name without writing
    // the file again.
    static std::string const name = [] {
        std::string text = "global_info\nINT_CHANNEL_WIDTH = 12\nend\n";
        for (int type = 0; type < bench_size(DEV_ROUTING_SWITCH_MAX, 4); ++type) {
            text += "routing_switch SWITCH_" + std::to_string(type) + "\n";
            // The value is the sum of type and key, so neighbouring switches differ: switch 2 has
            // INT_KEY_5 = 7.
            for (int key = 5; key < DEV_ROUTING_SWITCH_DESC_INT_DATA_MAX; ++key)
                text += "\tINT_KEY_" + std::to_string(key) + " = " + std::to_string(type + key) + "\n";
            // The two rows differ in length, so the table is not rectangular. The second brace
            // after the last row closes the table.
            for (int key = 2; key < DEV_ROUTING_SWITCH_DESC_2D_INT_DATA_MAX; ++key)
                text += "2D_INT_KEY_" + std::to_string(key) + " = {\n\t{ 1 2 }\n\t{ 3 }}\n";
            text += "\tSTRING_NLSPC = \"switch " + std::to_string(type) +
                    "\"\n\tBOOL_IS_BUFFERED = true\n"
                    "\tPASS_TREES = LOCAL, ROW\nend\n";
        }
        return write_file("switches.rsi", text);
    }();
    return name;
}

void read_rsi_text(benchmark::State& state) {
    // Writes the file before the loop, so that the first pass does not pay for it.
    rsi_file();
    for (auto _ : state) {
        // Constructing the body is left out of the time, but its destruction at the end of the
        // pass falls after ResumeTiming and is counted.
        state.PauseTiming();
        DEV_ROUTING_SWITCH_INFO_BODY info;
        state.ResumeTiming();
        info.read_rsi_file(FIO_PATH(rsi_file()));
    }
}
BENCHMARK(read_rsi_text)->Unit(benchmark::kMillisecond);

void getline_rsi_text(benchmark::State& state) {
    count_lines(rsi_file(), state);
}
BENCHMARK(getline_rsi_text)->Unit(benchmark::kMillisecond);

/// A drawing of `blocks` leaf cells and `tiles` tiles that each place every cell: blocks x tiles nodes.
std::string const& drawing_file(int tiles) {
    static std::map<int, std::string> written;
    auto const found = written.find(tiles);
    if (found != written.end())
        return found->second;
    int const cells = bench_size(50, 5);
    std::string text = "0\nSECTION\n2\nBLOCKS\n";
    // Appends one DXF block as pairs of lines, a group code and then its value, with the base
    // point at the origin. The entities must already be in that form.
    auto const block = [&](std::string const& name, std::string const& entities) {
        text += "0\nBLOCK\n2\n" + name + "\n10\n0\n20\n0\n" + entities + "0\nENDBLK\n";
    };
    // Each leaf is a 4 by 4 square on the layer SIMPLE, with a point on PORTS at (4, 2), the
    // middle of its right edge.
    for (int i = 0; i < cells; ++i)
        block("TEMPLATE_" + std::to_string(100 + i),
              "0\nLWPOLYLINE\n8\nSIMPLE\n10\n0\n20\n0\n10\n4\n20\n0\n10\n4\n"
              "20\n4\n10\n0\n20\n4\n0\nPOINT\n8\nPORTS\n10\n4\n20\n2\n");
    std::string root;
    for (int t = 0; t < tiles; ++t) {
        // A tile holds one line of its own and an insert of each leaf, with leaf i at x = i.
        std::string entities = "0\nLINE\n8\nSIMPLE\n10\n0\n20\n0\n11\n40\n21\n0\n";
        for (int i = 0; i < cells; ++i)
            entities += "0\nINSERT\n8\n0\n2\nTEMPLATE_" + std::to_string(100 + i) + "\n10\n" +
                        std::to_string(i) + "\n20\n0\n";
        // Tile names start at TEMPLATE_1000, so 2,000 tiles end at TEMPLATE_2999, just below the
        // root. More tiles would run into its name, and more than 900 leaves would run into the
        // tiles'.
        block("TEMPLATE_" + std::to_string(1000 + t), entities);
        root += "0\nINSERT\n8\n0\n2\nTEMPLATE_" + std::to_string(1000 + t) + "\n10\n" +
                std::to_string(t * 50) + "\n20\n0\n";
    }
    // The root places each tile once, 50 apart in x. With 2,000 tiles of 50 leaves, 100,000 leaf
    // placements hang below it.
    block("TEMPLATE_3000", root);
    text += "0\nENDSEC\n0\nEOF\n";
    std::string const name = "drawing_" + std::to_string(tiles) + ".dxf";
    write_file(name, text);
    return written.emplace(tiles, name).first->second;
}

int tile_count(int scale) {
    return bench_size(2'000, 20) * scale / 10;
}

void read_dxf(benchmark::State& state) {
    std::string const& path = drawing_file(tile_count(10));
    DEV_GLY_INFO_BODY const quiet; // Sets the drawing dump as a device would have it.
    for (auto _ : state) {
        DEV_GLY_ACAD_FILE file;
        file.work(path);
        benchmark::DoNotOptimize(file.blocks().size());
    }
}
BENCHMARK(read_dxf)->Unit(benchmark::kMillisecond);

void getline_dxf(benchmark::State& state) {
    count_lines(drawing_file(tile_count(10)), state);
}
BENCHMARK(getline_dxf)->Unit(benchmark::kMillisecond);

// Times the reading of the drawing together with its expansion from the root block, TEMPLATE_3000.
// Building and destroying the body happen while the clock is paused.
void expand(benchmark::State& state, int scale) {
    int const tiles = tile_count(scale);
    std::string const& path = drawing_file(tiles);
    for (auto _ : state) {
        state.PauseTiming();
        auto body = std::make_unique<DEV_GLY_INFO_BODY>();
        state.ResumeTiming();
        body->initialize_from({{static_cast<DEV_ELEMENT_ENUM>(1), false, path}}, "");
        auto const& nodes = body->get_block_instance_array_for_template_at_detail(
            static_cast<DEV_GLY_TEMPLATE_ENUM>(3000), 0);
        // The size is taken before the body is reset, since the reference may lead into it.
        state.counters["nodes"] = static_cast<double>(nodes.size());
        state.PauseTiming();
        body.reset();
        state.ResumeTiming();
    }
}

void expand_drawing(benchmark::State& state) {
    expand(state, 10);
}
BENCHMARK(expand_drawing)->Unit(benchmark::kMillisecond);

void expand_drawing_tenth(benchmark::State& state) {
    expand(state, 1);
}
BENCHMARK(expand_drawing_tenth)->Unit(benchmark::kMillisecond);

BENCH_RATIO("cells: hard-cell text / getline of it", read_hard_cell_text, getline_hard_cell_text, 12);
// Cost that grows in step with the cells would put this near 10, because the two sides differ only
// in scale.
BENCH_RATIO("cells: ten times the cells / the cells", read_hard_cell_text, read_hard_cell_text_tenth, 12);
BENCH_RATIO("cells: name lookup / unordered_map", find_cell_by_name, find_name_in_unordered_map, 2);
BENCH_RATIO("cells: LUT-mask lookup / unordered_map", find_cells_by_lut_mask, find_mask_in_unordered_map, 2);
BENCH_RATIO("switches: rsi text / getline of it", read_rsi_text, getline_rsi_text, 12);
// The DXF side stops at the parsed blocks; expanding them is measured by the pair below.
BENCH_RATIO("drawings: DXF blocks / getline of them", read_dxf, getline_dxf, 6);
BENCH_RATIO("drawings: ten times the nodes / the nodes", expand_drawing, expand_drawing_tenth, 12);

} // namespace
