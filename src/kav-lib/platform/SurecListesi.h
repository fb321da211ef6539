#pragma once

#include <QString>
#include <memory>
#include <optional>

// The machine's process list as one text, one process a line, and the name under which
// this program shows in it. Tests install a fixed list.
class SurecListesi
{
public:
    virtual ~SurecListesi() = default;
    // Nothing when the list cannot be had.
    virtual std::optional<QString> liste() const = 0;
    virtual QString programAdi() const = 0;

    static const SurecListesi &aktif();
    static void ayarla(std::unique_ptr<SurecListesi> yeni); // null restores the machine's own

    // True when the list shows this program at least twice: one line is ourselves.
    static bool isAppAlreadyRunning();
};

class SabitSurecListesi : public SurecListesi
{
public:
    SabitSurecListesi(std::optional<QString> liste, QString ad)
        : m_liste(std::move(liste))
        , m_ad(std::move(ad))
    {
    }
    std::optional<QString> liste() const override { return m_liste; }
    QString programAdi() const override { return m_ad; }

private:
    std::optional<QString> m_liste;
    QString m_ad;
};

// The machine's own list; defined per platform.
std::unique_ptr<SurecListesi> makineSurecListesi();
