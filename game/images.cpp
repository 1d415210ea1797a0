/*
 * Holds every picture global and loads them from the embedded scheme. LoadImages throws a runtime
 * exception naming the first missing picture it tests. Some pictures are tested right after their
 * own load. The tile, walking-set, crouch and ship pictures are tested only at the end, after
 * ResetPlayerForm has run, so the order of those checks decides which failure is reported. Walking
 * sets hold three pictures. The form-2 sets hold four, with picture 1 also in slot 2.
 * ResetImageState nulls the single pictures and empties the arrays.
 */
#include "game/images.h"

#include "game/level_grid.h"
#include "game/run_reset.h"

TImage minimapImage;
TImage minimapMarkerImage;
TImage spellIconImage;
TImage spiderImage;
ImageArray walkerFrames;
ImageArray walkerBigFrames;
TImage walkerBobImage;
ImageArray birdFrames;
TImage catImage;
TImage meterEmptyImage;
TImage oneUpImage;
TImage livesImage;
TImage gameOverImage;
ImageArray tileImages;
TImage starImage;
TImage arrowImage;
TImage explosionImage;
TImage flyerImage;
ImageArray baseFramesR, baseFramesL;
ImageArray form1FramesR, form1FramesL;
TImage crouchForm1R, crouchForm1L, crouchForm2R, crouchForm2L;
ImageArray form2FramesR, form2FramesL;
ImageArray shipFrames;
ImageArray trapFrames;
ImageArray* playerFramesR;
ImageArray* playerFramesL;

// File stems in tile-id order; tile id n is loaded from res/ followed by its stem and .png.
static const char* const TILE_STEMS[TILE_COUNT] = {
    "d",  "e",  "g",  "h",  "f",  "a",  "b",  "c",  "i",  "j",  "l",  "k",  "m",  "n",  "o",
    "p",  "q",  "r",  "s",  "t",  "u",  "v",  "w",  "x",  "y",  "z",  "aa", "ab", "ac", "ad",
    "ae", "ag", "ah", "ai", "aj", "c1", "c2", "c3", "v1", "v2", "ak", "al", "f1", "f2", "am",
    "an", "ao", "ap", "aq", "ar", "1987", "as", "at", "au", "av", "aw", "ax", "ay", "az", "ba",
    "bb", "bc", "bd", "be", "bf", "bg", "bh", "bi", "bj", "bk", "bl", "bm", "bn", "bo", "br",
    "bs", "bt", "bu", "bv", "bw", "bx", "by", "bz", "ca", "cb", "cc", "cd", "ce", "cf", "cg",
    "ch", "ci", "cj", "ck", "cl", "cm", "cn", "co", "cp", "cq", "cr", "cs"};

void ResetImageState() {
    for (TImage* p : {&minimapImage, &minimapMarkerImage, &spellIconImage, &spiderImage,
                      &walkerBobImage, &catImage, &meterEmptyImage, &oneUpImage, &livesImage,
                      &gameOverImage, &starImage, &arrowImage, &explosionImage, &flyerImage,
                      &crouchForm1R, &crouchForm1L, &crouchForm2R, &crouchForm2L})
        *p = nullptr;
    for (ImageArray* a : {&walkerFrames, &walkerBigFrames, &birdFrames, &tileImages, &baseFramesR,
                          &baseFramesL, &form1FramesR, &form1FramesL, &form2FramesR, &form2FramesL,
                          &shipFrames, &trapFrames})
        a->clear();
    playerFramesR = playerFramesL = nullptr;
}

// Every name is read through EMBEDDED_SCHEME; the -1 is passed unchanged to LoadImage.
static TImage Load(const std::string& name) { return LoadImage(EMBEDDED_SCHEME + name, -1); }

static void Require(TImage image, const std::string& message) {
    if (!image) ThrowRuntimeException(message);
}

struct SinglePicture {
    TImage* slot;
    const char* file;
};

// Each picture is tested right after its own load.
static void LoadEachRequired(std::initializer_list<SinglePicture> pictures) {
    for (const SinglePicture& p : pictures) {
        *p.slot = Load(p.file);
        Require(*p.slot, std::string(p.file) + " non caricata");
    }
}

// Fills three slots from res/ plus prefix plus 1..3; prefix "d" gives res/d1.png to res/d3.png.
// Missing pictures stay null here and are tested only at the end of LoadImages.
static void LoadSet(ImageArray& set, const char* prefix) {
    set.assign(3, nullptr);
    for (int i = 0; i < 3; i++) set[i] = Load(std::string("res/") + prefix + StringFromInt(i + 1) + ".png");
}

// Slot 2 shares the picture of slot 0, so prefix "dd" yields dd1, dd2, dd1 and dd3.
static void LoadForm2Set(ImageArray& set, const char* prefix) {
    std::string base = std::string("res/") + prefix;
    set.assign(4, nullptr);
    set[0] = Load(base + "1.png");
    set[1] = Load(base + "2.png");
    set[2] = set[0];
    set[3] = Load(base + "3.png");
}

// The order of loads and tests decides which failure is reported first.
void LoadImages() {
    minimapImage = Load("map.png");
    minimapMarkerImage = Load("indicatore.png");
    // Both minimap pictures are tested together, under one message.
    if (!minimapImage || !minimapMarkerImage)
        ThrowRuntimeException("Minimappa: map.png/indicatore.png non caricati");
    spellIconImage = Load("vasrelpor.png");
    Require(spellIconImage, "vasrelpor.png non caricato");
    spiderImage = Load("res/spider.png");
    Require(spiderImage, "Impossibile caricare res/spider.png");

    walkerFrames[0] = Load("gho1.png");
    walkerFrames[1] = Load("gho2.png");
    walkerBigFrames[0] = Load("gho4.png");
    walkerBigFrames[1] = Load("gho5.png");
    walkerBobImage = Load("gho3.png");
    if (!walkerFrames[0] || !walkerFrames[1] || !walkerBigFrames[0] || !walkerBigFrames[1] ||
        !walkerBobImage)
        ThrowRuntimeException("gho1/gho2/gho3/gho4/gho5 non caricati");

    for (int i = 0; i < 3; i++) birdFrames[i] = Load("u" + StringFromInt(i + 1) + ".png");
    for (int i = 0; i < 3; i++)
        Require(birdFrames[i], "Impossibile caricare uccellino u" + StringFromInt(i + 1) + ".png");

    LoadEachRequired({{&catImage, "res/gatto.png"},
                      {&meterEmptyImage, "sagoma.png"},
                      {&oneUpImage, "1up.png"},
                      {&livesImage, "vite.png"},
                      {&gameOverImage, "gameover.png"}});

    // A missing tile stays null until the check after ResetPlayerForm, so every tile loads before
    // any tile failure is raised.
    tileImages.assign(TILE_COUNT, nullptr);
    for (int id = 0; id < TILE_COUNT; id++)
        tileImages[id] = Load(std::string("res/") + TILE_STEMS[id] + ".png");

    LoadEachRequired({{&starImage, "star.png"},
                      {&arrowImage, "freccia.png"},
                      {&explosionImage, "esplosione.png"},
                      {&flyerImage, "zorbit.png"}});

    LoadSet(baseFramesR, "d");
    LoadSet(baseFramesL, "s");
    LoadSet(form1FramesR, "u20d");
    LoadSet(form1FramesL, "u20s");
    crouchForm1R = Load("res/u20duck_r.png");
    crouchForm1L = Load("res/u20duck_l.png");
    crouchForm2R = Load("res/i3d.png");
    crouchForm2L = Load("res/i3s.png");
    LoadForm2Set(form2FramesR, "dd");
    LoadForm2Set(form2FramesL, "sd");
    shipFrames.assign(2, nullptr);
    shipFrames[0] = Load("res/u30d1.png");
    shipFrames[1] = Load("res/u30d2.png");
    trapFrames[0] = Load("res/bp.png");
    trapFrames[1] = Load("res/bq.png");
    if (!trapFrames[0] || !trapFrames[1]) ThrowRuntimeException("Scariche elettriche BP/BQ mancanti");

    ResetPlayerForm();

    for (int id = 0; id < TILE_COUNT; id++)
        Require(tileImages[id], "Impossibile caricare tile embedded n. " + StringFromInt(id));

    // Picture 3 of a power-form-2 set stands in slot 3 (slot 2 repeats picture 1).
    struct WalkSet {
        const char* name;
        const ImageArray* set;
    };
    const WalkSet walkSets[] = {{"d", &baseFramesR}, {"s", &baseFramesL}, {"dd", &form2FramesR},
                                {"sd", &form2FramesL}};
    // The picture number is the outer loop, so a missing s1.png is reported before a missing
    // d2.png.
    for (int n = 1; n <= 3; n++) {
        for (const WalkSet& w : walkSets) {
            // A 4-slot set keeps picture 3 in slot 3; every other case reads slot n - 1.
            int slot = (w.set->size() == 4 && n == 3) ? 3 : n - 1;
            Require((*w.set)[slot], std::string("Impossibile caricare sprite embedded ") + w.name +
                                        StringFromInt(n) + ".png");
        }
    }
    for (int n = 1; n <= 3; n++) {
        Require(form1FramesR[n - 1], "Impossibile caricare u20d" + StringFromInt(n) + ".png");
        Require(form1FramesL[n - 1], "Impossibile caricare u20s" + StringFromInt(n) + ".png");
    }
    Require(crouchForm1R, "Impossibile caricare res/u20duck_r.png");
    Require(crouchForm1L, "Impossibile caricare res/u20duck_l.png");
    Require(crouchForm2R, "Impossibile caricare res/i3d.png");
    Require(crouchForm2L, "Impossibile caricare res/i3s.png");
    Require(shipFrames[0], "Impossibile caricare sprite embedded u30d1.png");
    Require(shipFrames[1], "Impossibile caricare sprite embedded u30d2.png");
}
