#pragma once

#include <QString>
#include <memory>

// Where the client keeps its files. The Windows layout is fixed by the installation
// ("c:\v806\" and "c:/v806/hatagunlukleri"); elsewhere the same names live under the
// user's data folder. Tests install a layout rooted at a temporary folder.
class DosyaKonumlari
{
public:
    virtual ~DosyaKonumlari() = default;

    virtual QString veritabaniKlasoru() const = 0;
    virtual QString hataGunlukleriKlasoru() const = 0;
    virtual QString belgelerKlasoru() const = 0; // the key-value store's folder

    static const DosyaKonumlari &aktif();
    static void ayarla(std::unique_ptr<DosyaKonumlari> yeni);
    static std::unique_ptr<DosyaKonumlari> platformVarsayilani();
};

// Every folder under one root: root/v806/, root/v806/hatagunlukleri, root/belgeler.
class KokDosyaKonumlari : public DosyaKonumlari
{
public:
    explicit KokDosyaKonumlari(QString kok) : m_kok(std::move(kok)) {}
    QString veritabaniKlasoru() const override;
    QString hataGunlukleriKlasoru() const override;
    QString belgelerKlasoru() const override;

private:
    QString m_kok;
};
