#pragma once

#include "DagitimBack.h"
#include "KwCell.h"
#include "KwKaydedilmemis.h"

#include <QObject>
#include <QWidget>
#include <qcoro/qcorotask.h>

class QToolButton;
class QVBoxLayout;
class KwAppBar;

// The record of a distribution editor, its save and its delete. Keys the editor does not
// know are sent back as they came.
class DagitimYonetimState : public QObject
{
    Q_OBJECT
public:
    struct Ayarlar
    {
        QString kayitYolu;
        QString kayitAlani; // the form field that carries the record's JSON
        QString silYolu;
        QString anahtar; // the record's key, sent as `id` by a delete
        bool kayitUyariIle = false; // success of a save: an alert (true) or a snack bar
        bool silUyariIle = false;
    };

    DagitimYonetimState(Ayarlar a, QVariantMap kayit, QString baslik, QObject *parent = nullptr);

    const QVariantMap &kayit() const { return m_kayit; }
    // The record differs from the one the editor opened with (or last read).
    bool kaydedilmemisVar() const { return !kwAyniDeger(m_kayit, m_okunan); }
    const QString &baslik() const { return m_baslik; }

    void alanYaz(const QString &anahtar, const QVariant &deger);
    // Posts the record; true when the service took it (after its message was closed when it is
    // an alert). A refusal shows the alert and keeps the record as edited.
    QCoro::Task<bool> ekleGuncelle(QWidget *context);
    QCoro::Task<bool> sil(QWidget *context);

Q_SIGNALS:
    void degisti();

protected:
    // The last changes before the record is sent.
    virtual void kayitOncesi() { }
    // False while the record is still being read: nothing is sent before it is there.
    virtual bool hazir() const { return true; }

    Ayarlar m_a;
    QVariantMap m_kayit;
    QVariantMap m_okunan;
    QString m_baslik;
    DagitimBack m_back;
    bool m_calisiyor = false;
};

// The editor frame: the title, the form that the page draws, the red delete button on the
// left (only for a given record) and the check button on the right. A done save or delete
// closes the page with the record.
class DagitimYonetimPage : public QWidget
{
    Q_OBJECT
public:
    DagitimYonetimPage(DagitimYonetimState *state, bool silinebilir, QWidget *parent = nullptr);

    DagitimYonetimState *yonetimState() const { return m_yonetim; }
    QToolButton *silButonu() const { return m_sil; }
    QToolButton *kaydetButonu() const { return m_kaydet; }

    QCoro::Task<void> kaydet();
    QCoro::Task<void> silmek();

protected:
    // Draws the page's fields into the form; called again on every redraw.
    virtual void formuCiz(QVBoxLayout *form) = 0;
    void ciz();
    // A one-line text field bound to a key.
    QWidget *metinAlani(QVBoxLayout *form, const QString &anahtar, const QString &etiket);
    // The kit's number field bound to a key: junk is refused and the last good value kept.
    QWidget *sayiAlani(QVBoxLayout *form, const QString &anahtar, const QString &etiket);

    DagitimYonetimState *m_yonetim;
    KwAppBar *m_bar;
    QVBoxLayout *m_form;
    QToolButton *m_sil = nullptr;
    QToolButton *m_kaydet;
};
