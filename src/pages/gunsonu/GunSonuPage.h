#pragma once

#include <QList>
#include <QVariantList>
#include <QVariantMap>
#include <QWidget>

class GunSonuPageState;
class QFrame;
class QVBoxLayout;

// The salesman's day-end summary: totals per kind and per customer, the print and a side
// drawer of the salesman's reports.
class GunSonuPage : public QWidget
{
    Q_OBJECT
public:
    explicit GunSonuPage(QWidget *parent = nullptr);

    GunSonuPageState *state() const { return m_state; }
    // The icon glyph and colour of a customer line's transaction code.
    static QPair<char16_t, QColor> getIcon(const QVariant &trcode);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void ciz();
    void cekmeceKur();
    void tarihSec(const QString &alan);
    QWidget *turToplamlari();
    // The bar chart of one currency's kind totals.
    QWidget *turGrafigi(const QList<QVariantMap> &turler);
    QWidget *cariToplamlari();

    GunSonuPageState *m_state;
    QVBoxLayout *m_icerikDuzeni;
    QWidget *m_icerik = nullptr;
    QFrame *m_cekmece = nullptr;
    QVariantList m_secimKutusu; // the select box's own list
};
