// What the window does the desktop's way: Read and Store go through the file dialog, and a
// window whose size changes keeps the layout of GO (the picture keeps its origin).
#include "app/form1.h"
#include "app/store_and_read.h"

void TForm1::WrButtonClick() {
    StorePoints(*OpenDialog1, document_.PointsInOrder());
}

void TForm1::RdButtonClick() {
    StartPlot(&PlotDocument::BeginRead, [this] {
        const auto fileName = ChooseFileToRead(*OpenDialog1);
        if (!fileName) {
            Show(document_.Load({}));
            return;
        }
        StartReading(*fileName);
    });
}

void TForm1::ClientSizeChanged() {}
