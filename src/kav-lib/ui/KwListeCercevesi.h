#pragma once

#include "KwAppBar.h"
#include "KwSearchBar.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QFrame;
class QScrollArea;
class QBoxLayout;
class QLayout;
class QTabWidget;
class QToolButton;
class QVBoxLayout;

// What the bar of a failed load says besides "Liste yüklenemedi.": the service's own text
// when it sent one, and whether the rows under the bar are the ones kept from before.
struct KwYuklemeHatasi
{
    QString neden;
    bool eskiSatirlar = false;
};

// The frame of a list page: the title bar with its actions, an optional search bar, the body
// (a scrolling list, a grid or any widget) and an optional filter drawer at the side. The page
// keeps its own fields and its State/Back calls; the frame only lays them out. Back (the
// arrow, Escape, Alt+Left) closes an open drawer before it leaves the page.
class KwListeCercevesi : public QWidget
{
    Q_OBJECT
public:
    enum class Durum { Bos, Yukleniyor, Hata };
    using YuklemeHatasi = KwYuklemeHatasi;

    struct Cekmece
    {
        // The check at the drawer's head: the drawer closes, then this runs.
        std::function<void()> tamam;
        // A "Filtre" button under the fields: runs with the drawer left open.
        std::function<void()> filtre;
        // A "Temizle" button under the fields.
        std::function<void()> temizle;
        // The head shows the filter icon before "Filtre".
        bool ikon = true;
        QString tamamAdi = QStringLiteral("filtreTamam");
        // A drawer that is no filter (its fields are a document's header, say) has a close
        // button at its head and shows `baslik` there as given; a filter's head reads "Filtre".
        QString baslik;
        bool kapatDugmesi = false;
    };

    // Takes the whole of `sayfa`: the frame is its only child in its layout.
    KwListeCercevesi(QWidget *sayfa, const QString &baslik, KwAppBar::Gorunum gorunum = KwAppBar::Gorunum::Sade);

    KwAppBar *baslikCubugu() const { return m_baslik; }
    // The column under the title bar, for what the page adds below or between.
    QVBoxLayout *kolon() const { return m_kolon; }

    KwSearchBar *aramaEkle(KwSearchBar::Ayarlar a, const QString &ad);
    // A scrolling vertical list added to the column; returns the list's layout.
    QVBoxLayout *listeEkle(bool kenarsiz = false);
    void govdeEkle(QWidget *govde);
    // A tabbed body: each tab holds its own search bar (when given) over a scrolling list.
    QVBoxLayout *sekmeEkle(const QString &baslik, KwSearchBar *arama, bool kenarsiz = false);
    QTabWidget *sekmeler() const { return m_sekmeler; }

    // A round button in the theme colour under the body, at its right end (add, done).
    QToolButton *altEylemEkle(const QString &ad, char16_t glif);

    // Any content in a frameless scroll area that follows its width.
    static QScrollArea *kaydirmali(QWidget *icerik);
    // The same scrolling list for a body of the page's own (a tab).
    static QWidget *kaydirmaliListe(QVBoxLayout **liste, bool kenarsiz = false);
    // Empties a list for a redraw, rows in nested layouts too.
    static void temizle(QLayout *liste);
    // Adds the state's text (in the chosen language) to a list, centred.
    static QWidget *durumEkle(QVBoxLayout *liste, Durum durum, const QString &ad = {});
    // The bar over the rows kept from the last load when the newest one failed, with a
    // "Tekrar Dene" button that runs `tekrar` (from the event loop: it may redraw the list).
    static QWidget *yuklemeHatasiEkle(QBoxLayout *liste, std::function<void()> tekrar, const YuklemeHatasi &h = {});
    // Writes a failed load into the error log, once for each failure (not at each redraw):
    // `ne` names the list, `neden` is what the bar shows.
    static void yuklemeHatasiniKaydet(const QString &ne, const QString &neden);
    // A pick box over a fixed list of {ID, NAME} rows, on the row whose ID is `secili`;
    // `degisti` gets the chosen ID.
    static QComboBox *secimKutusu(
        const QVariantList &liste, const QVariant &secili, std::function<void(const QVariant &)> degisti);
    // A thin line between rows or drawer fields.
    static void ayracEkle(QVBoxLayout *l);
    // A flat icon button, as the rows and bars use.
    static QToolButton *ikonButonu(const QString &ad, char16_t glif, const QColor &renk, const QString &ipucu = {});

    // Builds the drawer (hidden) and returns the layout for the page's fields.
    QVBoxLayout *cekmeceKur(Cekmece c);
    // A title-bar action that opens and closes the drawer.
    QToolButton *filtreButonu(char16_t glif, const QColor &renk);
    QFrame *cekmece() const { return m_cekmece; }
    bool cekmeceAcik() const;
    void cekmeceyiAc(bool acik);

private:
    QWidget *m_sayfa;
    KwAppBar *m_baslik;
    QVBoxLayout *m_kolon;
    QFrame *m_cekmece = nullptr;
    QTabWidget *m_sekmeler = nullptr;
};
