# Drawing: bitmaps and their BMP files, canvases, image lists.
target_sources(korvat_ui PRIVATE Bitmap.cpp BmpFile.cpp Canvas.cpp ImageList.cpp)
