#include "ui/Unit5.h"

TAboutBox *AboutBox = nullptr;

TAboutBox::TAboutBox()
{
    setupUi(this);
}
