#pragma once
// The include rule's planted connect page: its header only declares the combo box, as a header
// may, and includes what it names itself.

#include <QString>
#include <QWidget>

class QComboBox;

class PlantedConnect : public QWidget {
public:
    QComboBox& addressBox();
    QString address();
};
