#pragma once

#include "host/core/fio_path.h"

#include <fstream>

/// The product's output file stream. It can compress and encrypt, but the libraries only write plain text
/// through it, and this host refuses anything else.
class HOST_API VTL_ZOFSTREAM : public std::ofstream {
public:
    static constexpr int DEFAULT_BUFFER_KIB = 16;
    static constexpr int DEFAULT_LEVEL = -1;

    explicit VTL_ZOFSTREAM(std::ios::openmode mode = std::ios::out) : m_mode(mode) {}

    /// Ask is_open() afterwards.
    void open(FIO_PATH const& path, std::ios::openmode mode, bool compress = false, char const* key = nullptr,
              int buffer_kib = DEFAULT_BUFFER_KIB, int level = DEFAULT_LEVEL, bool encrypt = false);

private:
    std::ios::openmode m_mode;
};
