// Writes a single-image, 16-colour Windows .ico file.
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

namespace zenkolky::assets {

// The image must be indexed with at most 16 colours, each fully opaque or
// fully transparent, and at most 256 pixels on a side. Qt's own ICO writer
// only writes 32-bit images, hence this one.
std::optional<QByteArray> encodeIco4(const QImage &image, QString *error);

} // namespace zenkolky::assets
