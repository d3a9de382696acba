#pragma once

#include <QIcon>
#include <QSize>
#include <QString>
#include <array>

#include "app/DisplayLayers.h"
#include "app/artwork/DecodedPicture.h"

// The built-in file of the picture `asset`.
QString displayPictureFile(const char *asset);

// Decodes the pictures of the ten layers for controls of `controlSize`, in
// the order of DisplayLayers.
std::array<DecodedPicture, DisplayLayerCount> decodeDisplayArtwork(QSize controlSize);

// The application icon MAINICON with all its sizes.
QIcon mainIcon();
