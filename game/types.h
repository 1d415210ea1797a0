// Array kinds of the game's pools and per-column data.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

typedef std::vector<int> IntArray;
typedef std::vector<float> FloatArray;
typedef std::vector<std::string> StringArray;
typedef std::vector<TImage> ImageArray;
typedef std::vector<TSound> SoundArray;
