/*
 * Reads text files into a tree of nodes and writes such a tree back in the same syntax. The first
 * build_syntax_tree call runs one TEXT_READER per file, each appending to the same root in file
 * order; later calls return the tree that the parser keeps. The reader stores braces as counts on
 * nodes, the static helpers raise those counts, and write_node turns them into text again. A node
 * owns its children, so freeing the root frees the tree.
 */
#include "host/syntax/zord_syntax_parser.h"

#include "host/core/fio_file_system.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>

// The null answer for -1 lets a caller ask for the last child of an empty list without a test of
// its own.
ZORD_SYNTAX_NODE* ZORD_SYNTAX_NODE::get_child_node(int index) const {
    if (index < 0 || index >= get_num_children())
        return nullptr;
    return m_children[static_cast<std::size_t>(index)].get();
}

void ZORD_SYNTAX_NODE::add_child_node(ZORD_SYNTAX_NODE* child) {
    HM_CHECK(child != nullptr);
    // The child must come from new and belong to no other node, because the list deletes it.
    m_children.emplace_back(child);
}

namespace {

/// Reads one file's text into nodes under a parent, with a stack of the nodes whose child lists are open.
class TEXT_READER {
public:
    // The reader keeps references only, so the three strings must outlive it.
    TEXT_READER(std::string const& file_name, std::string const& text, std::string const& text_characters)
        : m_file_name(file_name), m_text(text), m_text_characters(text_characters) {}

    // One pass over the text. The root stays at the bottom of the `open` stack, and new nodes go
    // under its top.
    void read_into(ZORD_SYNTAX_NODE& root) {
        std::vector<ZORD_SYNTAX_NODE*> open = {&root};
        // The node that a following "(" or "}" belongs to; null at the start and right after a
        // "(".
        ZORD_SYNTAX_NODE* last = nullptr;
        // Opening braces come before their node, so they are counted here until the next text
        // makes one.
        int pending_opening = 0;
        while (skip_blanks()) {
            char const c = m_text[m_position];
            if (c == '{') {
                ++pending_opening;
                ++m_position;
            } else if (c == '}') {
                // `( }` fails because no node precedes the brace in that list, and `A { }` because
                // the opening brace still waits for its node.
                if (!last || pending_opening > 0)
                    fail("a closing brace follows no node");
                last->increment_num_closing_braces(1);
                ++m_position;
            } else if (c == '(') {
                // A node can have one list: in `A (1) (2)` the second "(" finds the list already
                // marked. In `A ((` the second finds no node.
                if (!last || last != open.back()->get_child_node(open.back()->get_num_children() - 1) ||
                    last->has_child_list())
                    fail("a list opens after no node");
                // Marked at the opening, so that `A ()` keeps its empty list although no child
                // ever arrives.
                last->set_has_child_list();
                open.push_back(last);
                last = nullptr;
                ++m_position;
            } else if (c == ')') {
                // With only the root on the stack there is nothing to close.
                if (open.size() == 1 || pending_opening > 0)
                    fail("a list closes that was not opened");
                // The owner of the closed list becomes the last node again, so in `{ ID (0) FALL
                // (35) }` the closing brace counts for FALL and not for 35.
                last = open.back();
                open.pop_back();
                ++m_position;
            } else if (is_text_character(c)) {
                auto* const node = new ZORD_SYNTAX_NODE(read_text(), m_line);
                node->increment_num_opening_braces(pending_opening);
                pending_opening = 0;
                open.back()->add_child_node(node);
                last = node;
            } else {
                fail(std::string("the character '") + c + "' stands outside a text");
            }
        }
        // The line reported here is where the text ends, not where the open list began.
        if (open.size() > 1)
            fail("a list is not closed");
        if (pending_opening > 0)
            fail("an opening brace precedes no node");
    }

private:
    /// Skips blanks, line ends and comments; false at the end of the text.
    bool skip_blanks() {
        while (m_position < m_text.size()) {
            char const c = m_text[m_position];
            // This must come before the isspace test, which also accepts a line end but would not
            // count the line.
            if (c == '\n') {
                ++m_line;
                ++m_position;
            } else if (c == '#') {
                // Stops in front of the line end, so that the next turn of the outer loop counts
                // it.
                while (m_position < m_text.size() && m_text[m_position] != '\n')
                    ++m_position;
            } else if (std::isspace(static_cast<unsigned char>(c))) {
                ++m_position;
            } else {
                return true;
            }
        }
        return false;
    }

    bool is_text_character(char c) const {
        // The cast matters: isalnum is undefined for a negative char, which a byte above 127 can
        // be.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' ||
               m_text_characters.find(c) != std::string::npos;
    }

    // Called only when the current character belongs to a text, so the result has at least one
    // character.
    std::string read_text() {
        std::size_t const start = m_position;
        while (m_position < m_text.size() && is_text_character(m_text[m_position]))
            ++m_position;
        return m_text.substr(start, m_position - start);
    }

    [[noreturn]] void fail(std::string const& reason) const {
        HM_FATAL("syntax error on line " + std::to_string(m_line) + " of " + m_file_name + ": " + reason);
    }

    std::string const& m_file_name;
    std::string const& m_text;
    std::string const& m_text_characters;
    std::size_t m_position = 0;
    int m_line = 1;
};

// Writes a node on a line of its own, indented by four blanks per level, with its list either
// inline or one child per line.
void write_node(std::ostream& out, ZORD_SYNTAX_NODE const& node, int depth) {
    out << std::string(static_cast<std::size_t>(depth) * 4, ' ')
        << std::string(node.get_num_opening_braces(), '{');
    if (node.get_num_opening_braces() > 0)
        out << ' ';
    out << node.get_string();
    if (node.has_child_list()) {
        // The inline form prints nothing of a child but its text, so a child with a list or braces
        // forces the long form. An empty list passes and is written as `()`.
        bool const values_only = [&] {
            for (int i = 0; i < node.get_num_children(); ++i) {
                ZORD_SYNTAX_NODE const& child = *node.get_child_node(i);
                if (child.has_child_list() || child.get_num_opening_braces() > 0 ||
                    child.get_num_closing_braces() > 0)
                    return false;
            }
            return true;
        }();
        if (values_only) {
            out << " (";
            for (int i = 0; i < node.get_num_children(); ++i)
                out << (i ? " " : "") << node.get_child_node(i)->get_string();
            out << ")";
        } else {
            out << " (\n";
            for (int i = 0; i < node.get_num_children(); ++i)
                write_node(out, *node.get_child_node(i), depth + 1);
            out << std::string(static_cast<std::size_t>(depth) * 4, ' ') << ")";
        }
    }
    // Closing braces follow the list, because the reader gives a brace to the node whose list has
    // just closed.
    if (node.get_num_closing_braces() > 0)
        out << ' ' << std::string(node.get_num_closing_braces(), '}');
    out << '\n';
}

} // namespace

ZORD_SYNTAX_PARSER::ZORD_SYNTAX_PARSER(std::vector<std::string> file_names, std::string text_characters,
                                       bool /*keep_comments*/)
    : m_file_names(std::move(file_names)), m_text_characters(std::move(text_characters)) {}

// With the root set from the start, build_syntax_tree returns this tree and reads no file.
ZORD_SYNTAX_PARSER::ZORD_SYNTAX_PARSER(ZORD_SYNTAX_NODE* root) : m_root(root) {}

ZORD_SYNTAX_PARSER::~ZORD_SYNTAX_PARSER() = default;

void ZORD_SYNTAX_PARSER::read_file(std::string const& file_name, ZORD_SYNTAX_NODE& root) const {
    std::ifstream in(file_name, std::ios::binary);
    if (!in)
        HM_FATAL("cannot read " + file_name);
    std::ostringstream text;
    text << in.rdbuf();
    // Only `in` is tested: copying an empty file sets the fail bit of `text`, and an empty file is
    // allowed and adds no nodes.
    if (in.bad())
        HM_FATAL("cannot read " + file_name);
    std::string const contents = text.str();
    TEXT_READER(file_name, contents, m_text_characters).read_into(root);
}

ZORD_SYNTAX_NODE* ZORD_SYNTAX_PARSER::build_syntax_tree() {
    if (!m_root) {
        // The root comes from no line, hence -1. It moves into the member only after the last file
        // has been read.
        auto root = std::make_unique<ZORD_SYNTAX_NODE>(get_root_string(), -1);
        for (std::string const& file_name : m_file_names)
            read_file(file_name, *root);
        m_root = std::move(root);
    }
    return m_root.get();
}

void ZORD_SYNTAX_PARSER::dump_syntax_tree(std::string const& path, ZORD_SYNTAX_NODE const* root) {
    HM_CHECK(root != nullptr);
    std::ostringstream text;
    // The root's own text is left out, since reading the file back makes a new root.
    for (int i = 0; i < root->get_num_children(); ++i)
        write_node(text, *root->get_child_node(i), 0);
    // The text is complete in memory before the file is touched.
    if (auto const error = FIO_FILE_SYSTEM::replace_file(path, text.str()))
        HM_FATAL("cannot write " + path + ": " + error.message());
}

void ZORD_SYNTAX_PARSER::wrap_children_with_braces(ZORD_SYNTAX_NODE* node) {
    HM_CHECK(node != nullptr);
    if (node->get_num_children() == 0)
        return;
    // A single child gets both braces. For children ID, RISE and FALL the opening brace goes to ID
    // and the closing one to FALL, which is how one record looks in the text.
    node->get_child_node(0)->increment_num_opening_braces(1);
    node->get_child_node(node->get_num_children() - 1)->increment_num_closing_braces(1);
}

void ZORD_SYNTAX_PARSER::add_opening_brace_to_last_child(ZORD_SYNTAX_NODE* node, int count) {
    // Unlike wrap_children_with_braces, an empty list is fatal here.
    HM_CHECK(node != nullptr && node->get_num_children() > 0);
    node->get_child_node(node->get_num_children() - 1)->increment_num_opening_braces(count);
}

void ZORD_SYNTAX_PARSER::add_closing_brace_to_last_child(ZORD_SYNTAX_NODE* node, int count) {
    HM_CHECK(node != nullptr && node->get_num_children() > 0);
    node->get_child_node(node->get_num_children() - 1)->increment_num_closing_braces(count);
}

void ZORD_SYNTAX_PARSER::increment_num_opening_braces(ZORD_SYNTAX_NODE* node, int count) {
    HM_CHECK(node != nullptr);
    node->increment_num_opening_braces(count);
}
