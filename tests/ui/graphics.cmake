# Drawing: bitmaps and BMP files, canvases, image lists.
list(APPEND UI_TEST_SOURCES BitmapTest.cpp CanvasTest.cpp ImageListTest.cpp)
