#include "ui/Unit8.h"

TForm8 *Form8 = nullptr;

TForm8::TForm8()
{
    setupUi(this);
}
