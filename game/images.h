// The game's pictures: which global holds which embedded picture, and their loading.
#pragma once

#include "game/types.h"

extern TImage minimapImage;
extern TImage minimapMarkerImage;
extern TImage spellIconImage;
extern TImage spiderImage;
extern ImageArray walkerFrames;     // 2
extern ImageArray walkerBigFrames;  // 2
extern TImage walkerBobImage;
extern ImageArray birdFrames;  // 3
extern TImage catImage;
extern TImage meterEmptyImage;
extern TImage oneUpImage;
extern TImage livesImage;
extern TImage gameOverImage;
extern ImageArray tileImages;  // by tile id
extern TImage starImage;
extern TImage arrowImage;
extern TImage explosionImage;
extern TImage flyerImage;
extern ImageArray baseFramesR, baseFramesL;    // power form 0
extern ImageArray form1FramesR, form1FramesL;  // power form 1
extern TImage crouchForm1R, crouchForm1L, crouchForm2R, crouchForm2L;
extern ImageArray form2FramesR, form2FramesL;  // power form 2: pictures 1, 2, 1, 3
extern ImageArray shipFrames;                  // 2
extern ImageArray trapFrames;                  // 2
// The walking set of the current power form.
extern ImageArray* playerFramesR;
extern ImageArray* playerFramesL;

void LoadImages();
void ResetImageState();
