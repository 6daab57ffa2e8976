#pragma once
// A source that breaks the naming rule on purpose: the source_names_planted test runs the
// naming check over this folder and expects it to name both identifiers.

class PlantedPanel {
public:
    void cmdFoo_Click();

private:
    int m_Count = 0;
};
