#pragma once
// The pieces the grid first built on local stand-ins, now the real ones.
#include "imagefiles/FileKinds.h"
#include "imagefiles/ThumbnailMaker.h"
