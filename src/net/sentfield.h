#pragma once
// The client's copy of its own field as last reported to the server, and the report of what
// changed since. A report names a locked block newly there or recoloured, and every cell that
// was occupied (by a locked block or by the falling piece) and is empty now. The falling piece
// is remembered as occupied but never reported, so the cells it leaves when it falls or when a
// special lifts or lowers it are reported empty (a cell the server never saw filled may so be
// reported empty, which is harmless).

#include "engine/indices.h"
#include "engine/state.h"
#include "engine/types.h"
#include "net/wire/field.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kalvon {

class SentField {
public:
    // The changes of the local field since the last report, rows outer and columns inner; the
    // copy becomes the field as reported.
    std::vector<wire::CellChange> report(const EngineState& s, LocalField field);
    // Every cell empty again, so the next report names every locked block.
    void clear();

private:
    std::array<std::array<bool, kFieldRows>, kFieldColumns> m_occupied{};
    std::array<std::array<int16_t, kFieldRows>, kFieldColumns> m_color{};
};

} // namespace kalvon
