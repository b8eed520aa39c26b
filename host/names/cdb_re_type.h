// The compiler database's routing-element types. The device library only indexes by them.
#pragma once

enum CDB_RE_TYPE : int { CDB_RE_ILLEGAL_TYPE = 1997 };
