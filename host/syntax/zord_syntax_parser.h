// The keyword tree: the text syntax of the fitter's delay information file.
//
// A node has a text, ordered children, the number of the line that it came from, and counts of opening and
// closing braces, which mark where the records of a list begin and end. In the text a node is its text,
// then its children between parentheses when it has a list of them (empty parentheses for a list without
// children); each "{" before a node and "}" after it count as one of its braces. "#" starts a comment that
// runs to the end of the line. A text is a run of letters, digits, "_" and the characters that the reader
// is given.
//
//     DEVICE (KB120)
//     SWITCH_DELAY_IDS (
//         { ID (0) RISE (35) FALL (35) }
//     )
//
// Malformed text and failed writes are fatal errors that name the file and the line.
#pragma once

#include "host/design/hm_module.h"

#include <memory>
#include <string>
#include <vector>

class HM_API ZORD_SYNTAX_NODE : public MEM_TRACKED<ZORD_SYNTAX_NODE> {
public:
    explicit ZORD_SYNTAX_NODE(std::string text, int line_number = -1)
        : m_text(std::move(text)), m_line_number(line_number) {}
    ZORD_SYNTAX_NODE(ZORD_SYNTAX_NODE const&) = delete;
    ZORD_SYNTAX_NODE& operator=(ZORD_SYNTAX_NODE const&) = delete;

    std::string const& get_string() const { return m_text; }
    int get_line_number_tag() const { return m_line_number; }

    int get_num_children() const { return static_cast<int>(m_children.size()); }
    /// Null outside the children.
    ZORD_SYNTAX_NODE* get_child_node(int index) const;
    /// Appends the child and takes ownership of it; a null child is fatal.
    void add_child_node(ZORD_SYNTAX_NODE* child);
    /// Whether the text gives the node a list of children, even an empty one.
    bool has_child_list() const { return m_has_child_list || !m_children.empty(); }
    void set_has_child_list() { m_has_child_list = true; }

    int get_num_opening_braces() const { return m_opening_braces; }
    int get_num_closing_braces() const { return m_closing_braces; }
    void increment_num_opening_braces(int count) { m_opening_braces += count; }
    void increment_num_closing_braces(int count) { m_closing_braces += count; }

private:
    std::string m_text;
    int m_line_number;
    int m_opening_braces = 0;
    int m_closing_braces = 0;
    bool m_has_child_list = false;
    std::vector<std::unique_ptr<ZORD_SYNTAX_NODE>> m_children;
};

class HM_API ZORD_SYNTAX_PARSER : public MEM_TRACKED<ZORD_SYNTAX_PARSER> {
public:
    /// Reads the files, in order, under one root; `text_characters` may stand in a text besides letters,
    /// digits and "_". `keep_comments` is accepted for the callers' sake; comments are never kept.
    ZORD_SYNTAX_PARSER(std::vector<std::string> file_names, std::string text_characters, bool keep_comments);
    /// Takes over a tree, so that destroying the parser frees it.
    explicit ZORD_SYNTAX_PARSER(ZORD_SYNTAX_NODE* root);
    ~ZORD_SYNTAX_PARSER();
    ZORD_SYNTAX_PARSER(ZORD_SYNTAX_PARSER const&) = delete;
    ZORD_SYNTAX_PARSER& operator=(ZORD_SYNTAX_PARSER const&) = delete;

    /// The root of the files' tree, whose text is the root text. The parser keeps it. A file that cannot be
    /// read or is malformed is fatal.
    ZORD_SYNTAX_NODE* build_syntax_tree();

    /// The text of every root.
    static char const* get_root_string() { return "ZORD_SYNTAX_ROOT"; }

    /// Writes the root's children as text to the path, replacing the file only when all is written. The
    /// tree stays the caller's.
    static void dump_syntax_tree(std::string const& path, ZORD_SYNTAX_NODE const* root);

    /// Puts an opening brace on the node's first child and a closing brace on its last. A node without
    /// children is left as it is.
    static void wrap_children_with_braces(ZORD_SYNTAX_NODE* node);
    static void add_opening_brace_to_last_child(ZORD_SYNTAX_NODE* node, int count);
    static void add_closing_brace_to_last_child(ZORD_SYNTAX_NODE* node, int count);
    static void increment_num_opening_braces(ZORD_SYNTAX_NODE* node, int count);

private:
    void read_file(std::string const& file_name, ZORD_SYNTAX_NODE& root) const;

    std::vector<std::string> m_file_names;
    std::string m_text_characters;
    std::unique_ptr<ZORD_SYNTAX_NODE> m_root;
};
