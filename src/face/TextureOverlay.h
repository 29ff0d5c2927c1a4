#pragma once

#include "ClockRecord.h"
#include "ClockScene.h"

#include <QString>

#include <functional>

// The fill entry in force (0..19; 0 while a texture picture is in force) and the texture
// picture's full path (empty while an entry is in force). Shared with the texture chooser.
extern qint32 TexIndex;
extern QString TexFile;

// The texture picture named by `entry`: at its own path, else by its file name in the
// "Textures" folder (the installation may have moved); empty when neither exists.
QString FindTextureFile(const QString& entry);

// Sets the overlay from the skin's texture entry, colour and transparency. A texture picture
// that cannot be found (or read) is reported through `tell`, and the overlay then shows no
// picture. A picture found in the "Textures" folder is written back to `clock.TexStyle` as its
// full path.
void ApplyTextureOverlay(TClock& clock, ClockScene::Overlay& overlay,
                         const std::function<void(const QString&)>& tell);
