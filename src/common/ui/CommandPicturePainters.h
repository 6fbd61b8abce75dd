#pragma once
#include "common/ui/CommandPictures.h"

#include <QPainter>

// Paints a command's picture on the 32 x 32 grid of the painter; nothing for None.
void PaintCommandPicture(QPainter& p, CommandPicture picture);
