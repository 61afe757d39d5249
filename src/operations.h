// The fixed number of every operation of the tool: the number an error report
// shows after "Line:". Numbers are stable and unique; a new operation gets a
// new number in its step's range and never takes over an old one.
#pragma once

enum class Op : int {
  // ---- run control and page framing: 100-199 ----
  kOpenScreen = 100,
  kAutoDisplayOn = 101,
  kSetWallOrdinal = 102,
  kCreatePage = 110,
  kWriteBodyLine = 111,
  kWriteSvgLine = 112,
  kSetPageName = 113,
  kCloseMapCopy = 120,
  kLocateEndTexts = 121,
  kPrintDone = 122,
  kPrintWrote = 123,
  kPrintEmptyLine = 124,
  kDisplayAtEnd = 125,
  kWriteClosingSvg = 130,
  kWriteClosingEmpty = 131,
  kWriteClosingBody = 132,
  kClosePage = 133,
  kWaitAtEnd = 134,
  kClearForComparison = 140,
  kAutoDisplayForComparison = 141,
  kTakeComparisonName = 142,
  kSetPassOne = 144,
  kSetDefaults = 150,

  // ---- start-up dialogue: 200-299 ----
  kSetStartChoice = 200,
  kPrintMapPrompt = 201,
  kInputMapName = 202,
  kPrintEmptyRow = 203,
  kPrintCompareQuestion = 204,
  kPrintComparePrompt = 205,
  kInputCompareName = 206,
  kSetCompareFlag = 207,
  kClearForWait = 208,
  kPrintSpacePrompt = 209,
  kReadWaitKey = 210,
  kPauseInWait = 211,
  kClearAfterDialogue = 212,
  kJoinSettings = 213,

  // ---- map file access and conversion: 400-499 ----
  kCopyMap = 400,
  kOpenCopy = 401,
  kReadS32 = 410,
  kReadU16 = 411,
  kReadU8 = 412,
  kCloseForConversion = 420,
  kLocateConversionMessage = 421,
  kPrintConversionMessage = 422,
  kRunConverter = 423,
  kPauseAfterConverter = 424,
  kReopenCopy = 425,
  kLocateHeaderLine = 430,
  kPrintHeaderLine = 431,
  kPrintSectorCount = 432,
  kPrintNextByte = 433,

  // ---- sector records: 500-599 (store of column n: 500 + n) ----
  kStoreSectorField = 500,
  kLocateReadingSector = 530,
  kPrintReadingSector = 531,
  kPrintSectorBytePosition = 532,

  // ---- wall records: 600-699 (store of column n: 600 + n) ----
  kStoreWallField = 600,
  kLocateReadingWall = 630,
  kPrintReadingWall = 631,

  // ---- sprite records: 700-799 (store of column n: 700 + n) ----
  kStoreSpriteField = 700,
  kLocateReadingSprite = 730,
  kPrintReadingSprite = 731,

  // ---- drawing frame: 800-899 ----
  kInitDrawingFrame = 800,
  kStartMaxX = 810,
  kStartMaxY = 811,
  kStartMinX = 812,
  kStartMinY = 813,
  kTestMaxX = 820,
  kRaiseMaxX = 821,
  kTestMaxY = 822,
  kRaiseMaxY = 823,
  kTestMinX = 824,
  kLowerMinX = 825,
  kTestMinY = 826,
  kLowerMinY = 827,
  kDisplayWallBounds = 830,
  kDisplayAfterWallBounds = 831,
  kClearAfterWallBounds = 832,
  kFitShiftX = 840,
  kFitShiftY = 841,
  kFitWidth = 842,
  kFitHeight = 843,
  kOffsetShiftX = 850,
  kOffsetShiftY = 851,
  kTakeReferenceStartX = 852,
  kTakeReferenceStartY = 853,
  kAlignShiftX = 854,
  kAlignShiftY = 855,

  // ---- wall renderer: 900-999 ----
  kSetWallColours = 900,
  kSetBlackOnWhiteColours = 901,
  kSetWallMasks = 902,
  kClearSectorWalls = 910,
  kReadWallptr = 911,
  kReadWallnum = 912,
  kCopyRunField = 920,          // into SectorWalls column k: 920 + k
  kLocateWallProgress = 930,
  kPrintWallProgress = 940,     // progress text k of 10 (rows 7 to 16): 940 + k
  kTakeEndPoint = 960,          // x1, y1, x2, y2: 961 to 964
  kStoreEndPoint = 970,         // WallEndPoints cell k: 970 + k
  kCompareEndPoint = 975,       // WallEndPoints cell k: 975 + k
  kTestSectorBehind = 980,
  kReadWallCstat = 981,
  kWriteWallLine = 982,
  kClearSectorWallsAtEnd = 990,
  kClearWallTable = 991,
  kClearSectorTable = 992,

  // ---- sprite renderer: 1000-1099 ----
  kDrawSpritesStart = 1000,
  kReadSpriteX = 1001,
  kReadSpriteY = 1002,
  kReadSpriteAngle = 1003,
  kReadSpriteCstat = 1004,
  kLocateSpriteRows = 1005,
  kDisplaySprite = 1006,
  kPrintJuggling = 1007,
  kPrintSpriteValues = 1008,
  kWriteSpriteLine = 1009,

  // ---- extra-parameters screen: 1100-1199 ----
  kExtraClear = 1100,
  kExtraReadKey = 1101,
  kExtraReadKeyEvent = 1102,
  kExtraLocateTitle = 1103,
  kExtraPrintTitle = 1104,
  kExtraLocateOffsetX = 1105,
  kExtraPrintOffsetXLabel = 1106,
  kExtraPrintOffsetX = 1107,
  kExtraLocateOffsetY = 1108,
  kExtraPrintOffsetYLabel = 1109,
  kExtraPrintOffsetY = 1110,
  kExtraPrintGapAbove = 1111,
  kExtraPrintGapAbove2 = 1112,
  kExtraPrintItem = 1120,      // item of choice n: 1120 + n
  kExtraPrintGapBelow = 1128,
  kExtraPrintKeysHelp = 1129,
  kExtraLocateEntryHint = 1130,
  kExtraPrintEntryHint = 1131,
  kExtraStepChoice = 1140,
  kExtraWrapChoice = 1141,
  kExtraStepOffset = 1142,
  kExtraPromptX = 1150,
  kExtraInputX = 1151,
  kExtraClearAfterX = 1152,
  kExtraPromptY = 1153,
  kExtraInputY = 1154,
  kExtraClearAfterY = 1155,
  kExtraHoldXAbove = 1160,
  kExtraHoldXBelow = 1161,
  kExtraHoldYAbove = 1162,
  kExtraHoldYBelow = 1163,
  kExtraWaitForKey = 1170,
};

// The number of an operation on one field of a record: base + column.
constexpr Op field_op(Op base, int column) { return static_cast<Op>(static_cast<int>(base) + column); }
