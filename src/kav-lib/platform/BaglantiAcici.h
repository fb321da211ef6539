#pragma once

#include <QString>
#include <QUrl>
#include <memory>

// Hands a link (a map search, a phone number) to the program the desktop chooses for it.
// Links are built here from their parts, so a text from the data cannot change the link.
class BaglantiAcici
{
public:
    virtual ~BaglantiAcici() = default;

    // False when the desktop has no program for the link.
    virtual bool ac(const QUrl &adres) = 0;

    static BaglantiAcici &aktif();
    static void ayarla(std::unique_ptr<BaglantiAcici> yeni);
    static std::unique_ptr<BaglantiAcici> platformVarsayilani();

    // The maps address `sablon` (the installation's "HARITA_ADRESI") with its "{konum}" query
    // value replaced by the text; an empty address when the template is no web address or
    // has no "{konum}" query value.
    static QUrl haritaAdresi(const QString &sablon, const QString &konum);
    static QUrl haritaAdresi(const QString &sablon, double enlem, double boylam);
    // "tel:" and the number's digits and the leading "+"; empty when no digit is left.
    static QUrl telefonAdresi(const QString &numara);
};
