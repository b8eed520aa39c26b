// The control lines of the in-block routing graphs of logic, memory-logic and interface blocks, by the
// names of their graph ports: six local lines, four LAB clock lines and four clock multiplexers. The tables
// of the binders and of the configuration helpers name them through these constants; each becomes a
// CDB_IBR_SYMBOL where its table is first used, and stays for the process.
#pragma once

inline constexpr char const* IBR_LSIMA = "lsima";
inline constexpr char const* IBR_LSIMB = "lsimb";
inline constexpr char const* IBR_LSIMC = "lsimc";
inline constexpr char const* IBR_LSIMD = "lsimd";
inline constexpr char const* IBR_LSIME = "lsime";
inline constexpr char const* IBR_LSIMF = "lsimf";

inline constexpr char const* IBR_LABCLKA = "labclka";
inline constexpr char const* IBR_LABCLKB = "labclkb";
inline constexpr char const* IBR_LABCLKC = "labclkc";
inline constexpr char const* IBR_LABCLKD = "labclkd";

inline constexpr char const* IBR_CLKMX0 = "clkmx0";
inline constexpr char const* IBR_CLKMX1 = "clkmx1";
inline constexpr char const* IBR_CLKMX2 = "clkmx2";
inline constexpr char const* IBR_CLKMX3 = "clkmx3";
