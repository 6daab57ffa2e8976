// Compiles with the precompiled headers only: it reaches into the combo box and names a vector
// without including either. QString and QWidget come through its header; a QLabel named in a
// comment needs nothing, nor does "QLineEdit" in a string.
#include "window/connect/plantedconnect.h"

QString PlantedConnect::address()
{
    return addressBox().currentText();
}

std::vector<QString> plantedAddresses(PlantedConnect& page)
{
    return { page.address(), QStringLiteral("QLineEdit") };
}
