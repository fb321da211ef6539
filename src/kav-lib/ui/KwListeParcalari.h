#pragma once

#include "KwListeCercevesi.h"

#include <QColor>
#include <QString>
#include <QtGlobal>
#include <functional>

class QDateTime;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QWidget;

// Pieces that list and scan pages put into their `KwListeCercevesi` alike, kept in one place so
// that no two pages draw them again.
namespace KwListeParcalari {

// For a body that keeps its rows over a reload (a grid, a list widget): a place in the
// frame's column, above what is added next, for the "Liste yüklenemedi." bar. Hidden while
// empty.
QWidget *hataYeriEkle(KwListeCercevesi *cerceve);
// Puts the bar (with its "Tekrar Dene" running `tekrar`) in that place while the newest load
// has failed, and takes it away once one succeeds; never more than one bar.
void yuklemeHatasiGoster(QWidget *hataYeri, bool hata, std::function<void()> tekrar,
    const KwListeCercevesi::YuklemeHatasi &h = {});

// Numbers a list's loads: each filter, search or choice starts one, and only the newest one's
// answer is applied. An older, slower answer that comes after a newer request is dropped, so
// a list never shows what an earlier choice asked for under the newer choice.
class YuklemeSirasi
{
public:
    // Starts a load; its number.
    quint64 basla() { return ++m_son; }
    // The load numbered `no` is still the newest one started.
    bool enYeni(quint64 no) const { return no == m_son; }

private:
    quint64 m_son = 0;
};

// The body of a scan page: a side panel of fixed width, which the page shows or hides, and
// the work area beside it; both columns run edge to edge.
struct PanelliGovde
{
    QWidget *panel;
    QVBoxLayout *panelKolonu;
    QVBoxLayout *isKolonu;
};
PanelliGovde panelliGovdeEkle(KwListeCercevesi *cerceve, const QString &panelAdi, int genislik);
// The grey strip at the head of a panel or work column; returns its row for a title and
// buttons.
QHBoxLayout *seritEkle(QVBoxLayout *kolon);

// Plain text (never rich text) in `renk`, at `boy` points, bold when asked.
QLabel *etiket(const QString &metin, const QColor &renk = {}, int boy = 0, bool kalin = false);

// An amount in the local currency as the lists write it: the currency's sign ("₺" when the
// ERP names none), a space, then `tutar` as formatted (`Ortak::formatMoney`).
QString yerelPara(const QString &tutar);

// A drawer's two date fields, "Tarih1" over `ilk` and "Tarih2" over `son`: a chosen day keeps
// the time of day held, or starts at midnight with `geceYarisi`.
void tarihAraligiEkle(QVBoxLayout *alanlar, QDateTime *ilk, QDateTime *son, bool geceYarisi);

// Runs `f` once, when `sayfa` is first shown: its window has its size by then (a panel shown
// only on a wide screen, the first focus).
void ilkGosterimde(QWidget *sayfa, std::function<void()> f);

} // namespace KwListeParcalari
