#pragma once

#include <QVariantList>
#include <QWidget>

class QListWidget;

// The group-code picker: the group codes the local items use; a tap hands back the code.
class StokKategorilerPage : public QWidget
{
    Q_OBJECT
public:
    explicit StokKategorilerPage(QWidget *parent = nullptr);

    void getKategoriler();
    const QVariantList &kategoriler() const { return m_kategoriler; }
    // Closes the page with the entry's NAME.
    void sec(int satir);

private:
    QVariantList m_kategoriler;
    QListWidget *m_liste;
};
