#pragma once

#include "DagitimBack.h"
#include "KavEnumlar.h"
#include "KwCell.h"
#include "KwListeParcalari.h"

#include <QObject>
#include <QWidget>
#include <qcoro/qcorotask.h>

class QToolButton;
class QVBoxLayout;
class KwAdvancedTable;
class KwListeCercevesi;
class KwSearchBar;
class KwDialogs;

#include <memory>

// The state of a distribution list: the search text and the rows of the last load that the
// service accepted.
class DagitimListeState : public QObject
{
    Q_OBJECT
public:
    explicit DagitimListeState(QObject *parent = nullptr);

    QString aranan;
    const QList<QVariantMap> &satirlar() const { return m_satirlar; }
    // The latest load was refused or failed; the rows are those of the one before.
    bool yuklemeHatasi() const { return m_yuklemeHatasi; }
    // The service's text of that failure, when it sent one.
    const QString &hataNedeni() const { return m_hataNedeni; }

    // Posts the page's request; Sonuc 1 replaces the rows, anything else keeps them and is
    // said once, in the page's error bar, and written into the error log. The grid redraws
    // in both cases.
    QCoro::Task<void> yukle(QWidget *context = nullptr);
    // An editor as a modal page; the list reloads however it closes.
    QCoro::Task<void> duzenleyiciAc(QWidget *context, QWidget *duzenleyici);

Q_SIGNALS:
    void degisti();

protected:
    virtual QString yol() const = 0;
    virtual KavHttp::Form form() const = 0;
    // What the rows of an accepted answer become on the screen.
    virtual QList<QVariantMap> satirlaraCevir(QList<QVariantMap> gelen) const { return gelen; }
    void satirlariKoy(QList<QVariantMap> satirlar);

    DagitimBack m_back;

private:
    QList<QVariantMap> m_satirlar;
    bool m_yuklemeHatasi = false;
    QString m_hataNedeni;
    KwListeParcalari::YuklemeSirasi m_yuklemeler;
};

// The list page of the distribution area: a title, a search bar, a grid and, for pages that
// create records, an add button. With tekliSecim a tap hands the row back and closes the page.
class DagitimListePage : public QWidget
{
    Q_OBJECT
public:
    DagitimListePage(const QString &baslik, KwCells sutunlar, EnmSayfaTip mod, DagitimListeState *state,
        bool ekleButonu, QWidget *parent = nullptr);

    DagitimListeState *listeState() const { return m_liste; }
    KwAdvancedTable *tablo() const { return m_tablo; }
    KwSearchBar *arama() const { return m_arama; }
    QToolButton *ekleButonu() const { return m_ekle; }
    KwListeCercevesi *cerceve() const { return m_cerceve; }
    EnmSayfaTip mod() const { return m_mod; }

    // What a tap does on a page in standart mode.
    virtual void satirAc(const QVariantMap &satir);
    virtual void ekle() { }
    // The search submit; the list reloads by default.
    virtual void aramaGonder();

    // A coloured text button of an action menu.
    static QWidget *menuButonu(const QString &ad, const QString &metin, char16_t glif, const QColor &renk,
        std::function<void()> tiklandi);
    // Opens a registered page as a full page and, once it is left, closes the action menu.
    static QCoro::Task<void> sayfaAcVeMenuyuKapat(
        QWidget *context, QString sinif, QVariantMap argumanlar, std::shared_ptr<KwDialogs> menu);
    // The action menu of a record under `baslik`: "Detaylar" opens the registered page `sinif`,
    // "Düzenle" runs `duzenle` while `sahip` lives; the menu closes once either is done.
    static QCoro::Task<void> detayMenusu(QWidget *context, QObject *sahip, QString baslik, QString sinif,
        QVariantMap argumanlar, std::function<QCoro::Task<void>(QWidget *)> duzenle);

protected:
    void satirTiklandi(const QVariantMap &satir);
    void ciz();

    DagitimListeState *m_liste;
    KwListeCercevesi *m_cerceve;
    KwSearchBar *m_arama;
    KwAdvancedTable *m_tablo;
    QVBoxLayout *m_hataYeri;
    QToolButton *m_ekle = nullptr;
    EnmSayfaTip m_mod;
    KwCells m_sutunlar;
};
