#pragma once

#include <QDateTime>
#include <QVariantMap>
#include <QWidget>
#include <optional>

class QVBoxLayout;

// One price of a stock card, edited in a dialog over the editor. It works on a copy of
// the row: the check button hands the copy back, leaving any other way changes nothing.
class StokEkleGuncelleFiyatPage : public QWidget
{
    Q_OBJECT
public:
    StokEkleGuncelleFiyatPage(
        std::optional<QVariantMap> birim, std::optional<QVariantMap> fiyat, QWidget *parent = nullptr);

    static QVariantMap yeniSatir(const QDateTime &simdi);

    const QVariantMap &satir() const { return m_satir; }
    QVariantMap &satir() { return m_satir; }
    void onayla();

private:
    void ciz();

    QVariantMap m_satir;
    QVBoxLayout *m_alanlar = nullptr;
};
