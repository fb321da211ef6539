#pragma once

#include "KwMetinAlani.h"

#include <functional>
#include <optional>

class QValidator;

// The one field for a typed number (a quantity, a measure, a count, a priority). It reads
// "1.500,50", "1500,5" and "1,500.50" alike (Ortak::sayiGirdisi). A text that is no number,
// or one outside the bounds, is refused with "gecerli_sayi_giriniz" and the last good value
// stays, shown again when the field is left (an emptied field too). The value is shown in
// full (every decimal, no grouping), so what is shown reads back unchanged.
class KwSayiAlani : public KwMetinAlani
{
    Q_OBJECT
public:
    struct Ayarlar
    {
        QString etiket;
        QString ipucu;
        double deger = 0;
        // No negative quantities unless asked; a sane upper end.
        double enAz = 0;
        double enCok = 1e9;
        bool tamSayi = false;
        // A quantity to make or to send: 0 is refused too.
        bool sifirOlmaz = false;
        // A sum may be typed ("3*12", "100*1,18"): worked out when Enter is pressed or the
        // field is left, and held to the same bounds; one that does not work out is refused.
        bool hesap = false;
        bool enabled = true;
        bool selectAll = false;
        QIcon basIkon; // an icon before the text
        QWidget *sonOge = nullptr; // an element after the text
        Qt::Alignment hiza = Qt::AlignLeading;
        QString stil;
        // Each value taken, as it is typed.
        std::function<void(double)> degisti;
        // Enter on a good value.
        std::function<void(double)> onSubmit;
    };

    explicit KwSayiAlani(Ayarlar a, QWidget *parent = nullptr);

    double deger() const { return m_deger; }
    // Shows the value in full; a value outside the bounds is not taken.
    void setDeger(double deger);

    // How a field with these bounds reads a text: the number, or nothing when it is refused.
    static std::optional<double> oku(const QString &metin, const Ayarlar &a);
    // A typed sum worked out, or nothing when it is no sum or its result is refused.
    static std::optional<double> hesapla(const QString &metin, const Ayarlar &a);
    // The text the field shows for a value.
    static QString metni(double deger);

Q_SIGNALS:
    // A text was refused; the last good value stands.
    void reddedildi();

private:
    void reddet();

    Ayarlar m_a;
    double m_deger = 0;
    QValidator *m_dogrulayici = nullptr;
};
