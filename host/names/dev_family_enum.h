// The device families. GENERIC stands for all of them together.
#pragma once

#include "host/names/names.h"

// clang-format off
#define DEV_FAMILY_ROWS(ROW) \
    ROW(DEV_FAMILY_INVALID, 0) \
    ROW(DEV_FAMILY_ALDER, 1, .user = "Alder") \
    ROW(DEV_FAMILY_ASPEN, 2, .user = "Aspen") \
    ROW(DEV_FAMILY_BASALT, 3, .user = "Basalt") \
    ROW(DEV_FAMILY_BIRCH, 4, .user = "Birch") \
    ROW(DEV_FAMILY_BRAMBLE, 5, .user = "Bramble") \
    ROW(DEV_FAMILY_CORVANE, 6, .user = "Corvane") \
    ROW(DEV_FAMILY_DUNLIN, 7, .user = "Dunlin") \
    ROW(DEV_FAMILY_EGRET, 8, .user = "Egret") \
    ROW(DEV_FAMILY_FENNEL, 9, .user = "Fennel") \
    ROW(DEV_FAMILY_GARNET, 10, .user = "Garnet") \
    ROW(DEV_FAMILY_GORSE, 11, .user = "Gorse") \
    ROW(DEV_FAMILY_HAZEL, 12, .user = "Hazel") \
    ROW(DEV_FAMILY_HERON_CLASSIC, 13, .user = "Heron Classic") \
    ROW(DEV_FAMILY_HERON, 14, .user = "Heron") \
    ROW(DEV_FAMILY_IBIS, 15, .user = "Ibis") \
    ROW(DEV_FAMILY_JUNIPER, 16, .user = "Juniper") \
    ROW(DEV_FAMILY_KESTREL, 17, .user = "Kestrel") \
    ROW(DEV_FAMILY_LARCH, 18, .user = "Larch") \
    ROW(DEV_FAMILY_LINNET, 19, .user = "Linnet") \
    ROW(DEV_FAMILY_MALLOW, 20, .user = "Mallow") \
    ROW(DEV_FAMILY_MARRAM, 21, .user = "Marram") \
    ROW(DEV_FAMILY_NETTLE, 22, .user = "Nettle") \
    ROW(DEV_FAMILY_OLIVINE, 23, .user = "Olivine") \
    ROW(DEV_FAMILY_OSIER, 24, .user = "Osier") \
    ROW(DEV_FAMILY_PETREL, 25, .user = "Petrel") \
    ROW(DEV_FAMILY_PLOVER, 26, .user = "Plover") \
    ROW(DEV_FAMILY_QUINCE, 27, .user = "Quince") \
    ROW(DEV_FAMILY_ROWAN, 28, .user = "Rowan") \
    ROW(DEV_FAMILY_SEDGE, 29, .user = "Sedge") \
    ROW(DEV_FAMILY_TAMARACK, 30, .user = "Tamarack") \
    ROW(DEV_FAMILY_TEASEL, 31, .user = "Teasel") \
    ROW(DEV_FAMILY_THRUSH, 32, .user = "Thrush") \
    ROW(DEV_FAMILY_UMBER, 33, .user = "Umber") \
    ROW(DEV_FAMILY_VETCH, 34, .user = "Vetch") \
    ROW(DEV_FAMILY_WAGTAIL, 35, .user = "Wagtail") \
    ROW(DEV_FAMILY_WHIMBREL, 36, .user = "Whimbrel") \
    ROW(DEV_FAMILY_WILLOW, 37, .user = "Willow") \
    ROW(DEV_FAMILY_WOODRUFF, 38, .user = "Woodruff") \
    ROW(DEV_FAMILY_WREN, 39, .user = "Wren") \
    ROW(DEV_FAMILY_YARROW, 40, .user = "Yarrow") \
    ROW(DEV_FAMILY_KORBANEL, 41, .user = "Korbanel") \
    ROW(DEV_FAMILY_AVOCET, 42, .user = "Avocet") \
    ROW(DEV_FAMILY_BITTERN, 43, .user = "Bittern") \
    ROW(DEV_FAMILY_CAMPION, 44, .user = "Campion") \
    ROW(DEV_FAMILY_CURLEW, 45, .user = "Curlew") \
    ROW(DEV_FAMILY_DIPPER, 46, .user = "Dipper") \
    ROW(DEV_FAMILY_EIDER, 47, .user = "Eider") \
    ROW(DEV_FAMILY_FULMAR, 48, .user = "Fulmar") \
    ROW(DEV_FAMILY_GODWIT, 49, .user = "Godwit") \
    ROW(DEV_FAMILY_GALDERMOOR, 50, .user = "Galdermoor") \
    ROW(DEV_FAMILY_HAWFINCH, 51, .user = "Hawfinch") \
    ROW(DEV_FAMILY_JACKDAW, 52, .user = "Jackdaw") \
    ROW(DEV_FAMILY_LAPWING, 53, .user = "Lapwing") \
    ROW(DEV_FAMILY_MERGANSER, 54, .user = "Merganser") \
    ROW(DEV_FAMILY_NUTHATCH, 55, .user = "Nuthatch") \
    ROW(DEV_FAMILY_OUZEL, 56, .user = "Ouzel") \
    ROW(DEV_FAMILY_PIPIT, 57, .user = "Pipit") \
    ROW(DEV_FAMILY_GENERIC, 58) \
    ROW(DEV_FAMILY_MAX, 59)

// The range ends at 57, one below GENERIC, so GENERIC and MAX have rows but are not counted among
// the real families; DEV_ELEMENT_ENUM, by contrast, takes its GENERIC into the range. The numbers
// must stay consecutive, with GENERIC right after the last family, because DEV_DEVICE_LIST indexes
// an array of DEV_FAMILY_MAX entries by them and a family's devices end where the next number's
// begin: those of PIPIT (57) run from first_device(57) up to, but not including, first_device(58),
// the GENERIC entry. A family added at the end therefore moves .last, GENERIC and MAX up together.
DSTR_ENUM(DEV_FAMILY_ENUM, dev_family_enum, DEV_FAMILY_ROWS, .first = 1, .last = 57,
          .unknown = DEV_FAMILY_INVALID, .prefix = "DEV_FAMILY_", .unnamed = "FAMILY_")
