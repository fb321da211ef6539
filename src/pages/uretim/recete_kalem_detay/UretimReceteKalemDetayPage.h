#pragma once

#include <QVariantMap>
#include <QWidget>

// One recipe line under edit. The page works on a copy: a dismissed modal leaves the
// editor's line as it was, the check mark hands the copy back.
class UretimReceteKalemDetayPageState
{
public:
    explicit UretimReceteKalemDetayPageState(QVariantMap detay);

    const QVariantMap &detay() const { return m_detay; }
    void satirTuruSec(const QVariant &id);
    // A good value of the number fields, rounded to the company's decimals; the fields keep
    // the last good value on junk and on an emptied text.
    void miktarYaz(double miktar);
    void fireYaz(double oran);
    void aciklamaYaz(const QString &metin);
    void ozelKodYaz(const QString &metin);

private:
    QVariantMap m_detay;
};

class UretimReceteKalemDetayPage : public QWidget
{
    Q_OBJECT
public:
    explicit UretimReceteKalemDetayPage(QVariantMap detay, QWidget *parent = nullptr);
    UretimReceteKalemDetayPageState &state() { return m_state; }
    void onayla();

private:
    UretimReceteKalemDetayPageState m_state;
};
