// Cuts a caller's writable C string into tokens in place, as the catalogue's readers do with their lines.
//
// The buffer stays the caller's; the tokenizer writes NUL characters into it, and each token points into it.
#pragma once

#include "ddb/dev/dev_module.h"

class DEV_API DEV_STRTOK {
public:
    /// Each character of `separators` is one. With `merge_separators`, a run of separators parts two tokens
    /// once; without it, each further separator of a run gives one more empty token.
    DEV_STRTOK(char const* separators, bool merge_separators);

    /// The buffer to cut, NUL-terminated and writable. It is not copied.
    void set_string(char* buffer) { m_current = buffer; }

    /// The next token inside the buffer; null once the buffer is used up. Separators at the start of the
    /// buffer give one empty token; a separator at its end gives no empty last one.
    char* get_token();

private:
    char* m_current = nullptr;
    bool m_merge_separators;
    bool m_separators[256] = {};
};
