#pragma once

#include <QVariantMap>

#include "desktop/PlayerState.h"

// The medium as MPRIS's Metadata tells it: its id, what its tags say and its length; no more
// than the id with nothing open. A field the tags leave empty is left out.
QVariantMap MprisMetadata(const PlayerState& state);
