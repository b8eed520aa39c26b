// Writing a body as a delay file, and reading one into it.

#include "ddb/zord/ascii/zord_fitter_delay_info_parser.h"
#include "host/core/fio_path.h"

#include <memory>

void ZORD_FITTER_DELAY_INFO_BODY::dump_to_ascii(FIO_PATH const& path) {
    ZORD_FITTER_DELAY_INFO_PARSER const parser(this);
    ZORD_SYNTAX_PARSER tree(parser.build_syntax_tree_from_data());
    ZORD_SYNTAX_PARSER::dump_syntax_tree(path.fullpath(), tree.build_syntax_tree());
}

void ZORD_FITTER_DELAY_INFO_BODY::process_fdi_file(FIO_PATH const& path) {
    ZORD_SYNTAX_PARSER syntax_parser({path.fullpath()}, "-+.:", false);
    ZORD_SYNTAX_NODE const* const root_node = syntax_parser.build_syntax_tree();
    ZORD_CHECK(root_node != 0);
    ZORD_CHECK_MSG(root_node->get_string() == syntax_parser.get_root_string(),
                   "root_node->get_string() == syntax_parser->get_root_string()");
    ZORD_FITTER_DELAY_INFO_PARSER(this).parse(root_node);
}
