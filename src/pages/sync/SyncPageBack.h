#pragma once

#include <QString>
#include <QVariantList>
#include <memory>

class QObject;
class BllBanka;
class BllBildirim;
class BllCariKart;
class BllDepo;
class BllDinamikSayfa;
class BllDovizCins;
class BllFirma;
class BllKategori;
class BllKullanici;
class BllMiktarBirimDetay;
class BllResim;
class BllSabit;
class BllSayfa;
class BllSbtTupHareket;
class BllSevkAdresleri;
class BllSlsman;
class BllSozlesmeDetay;
class BllStokKarti;
class BllStokKartiHs;
class BllTupGazKullanim;
class BllTupKimlikKarti;

// The modules of the manual synchronisation page and the downloads behind them.
// Menu entries: ADI (title), ICON (Material Icons codepoint), RENK (colour), ID (module
// code) and, for customers and items, MODUL (the service's module number).
class SyncPageBack
{
public:
    SyncPageBack();
    ~SyncPageBack();

    // The first seven entries, a new list each time.
    QVariantList syncMenuDegisken() const;
    // The entries that follow them.
    const QVariantList &digerMenuler() const { return m_digerMenuler; }
    QVariantList menuListesi() const { return syncMenuDegisken() + m_digerMenuler; }

    // Starts the module with this code and returns at once; an unknown code does nothing.
    void senkIslemi(const QString &kod, QObject *context);

private:
    QVariantList m_digerMenuler;
    // Shared with the downloads they run, which may outlive the page.
    std::shared_ptr<BllCariKart> m_cariKart;
    std::shared_ptr<BllStokKarti> m_stokKarti;
    std::shared_ptr<BllStokKartiHs> m_stokKartiHs;
    std::shared_ptr<BllKategori> m_kategori;
    std::shared_ptr<BllDinamikSayfa> m_dinamikSayfa;
    std::shared_ptr<BllSevkAdresleri> m_sevkAdresleri;
    std::shared_ptr<BllSozlesmeDetay> m_sozlesmeDetay;
    std::shared_ptr<BllMiktarBirimDetay> m_miktarBirimDetay;
    std::shared_ptr<BllDovizCins> m_dovizCins;
    std::shared_ptr<BllBanka> m_banka;
    std::shared_ptr<BllFirma> m_firma;
    std::shared_ptr<BllDepo> m_depo;
    std::shared_ptr<BllKullanici> m_kullanici;
    std::shared_ptr<BllSayfa> m_sayfa;
    std::shared_ptr<BllSlsman> m_slsman;
    std::shared_ptr<BllResim> m_resim;
    std::shared_ptr<BllSabit> m_sabit;
    std::shared_ptr<BllBildirim> m_bildirim;
    std::shared_ptr<BllTupKimlikKarti> m_tupKimlikKarti;
    std::shared_ptr<BllTupGazKullanim> m_tupGazKullanim;
    std::shared_ptr<BllSbtTupHareket> m_sbtTupHareket;
};
