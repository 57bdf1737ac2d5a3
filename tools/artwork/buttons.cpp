// The button pictures. Each symbol is drawn once on a 32 x 32 grid; its disabled picture is the
// same drawing greyed and faded, its under-pointer picture the same drawing brightened with a glow.
#include "buttons.h"

#include "style.h"

#include <QFont>
#include <array>

namespace art {

namespace {

// ---- Shared shapes ------------------------------------------------------------------------------

// A sheet of paper with a folded top-right corner and a few text lines.
void document(QPainter &p, const QRectF &r, bool lines = true) {
    // The fold cuts 6 units off the top-right corner, so the outline runs along the top to 6 short
    // of the right edge and then slants down to 6 below the top. With r = (5, 3, 18, 25) the slant
    // runs from (17, 3) to (23, 9).
    const qreal fold = 6;
    QPainterPath sheet;
    sheet.moveTo(r.topLeft());
    sheet.lineTo(r.right() - fold, r.top());
    sheet.lineTo(r.right(), r.top() + fold);
    sheet.lineTo(r.bottomRight());
    sheet.lineTo(r.bottomLeft());
    sheet.closeSubpath();
    body(p, sheet, tone::paper);

    // The corner triangle is filled after the sheet so it lies on top. Its square corner at (right
    // - fold, top + fold) makes it read as the flap turned down over the sheet.
    QPainterPath corner;
    corner.moveTo(r.right() - fold, r.top());
    corner.lineTo(r.right() - fold, r.top() + fold);
    corner.lineTo(r.right(), r.top() + fold);
    p.fillPath(corner, inkLight);
    p.strokePath(corner, outlinePen(tone::paper.line));

    // With lines = false only the sheet and its fold are drawn.
    if (!lines)
        return;
    p.setPen(outlinePen(inkLight));
    // Text lines start 10 below the top so they clear the fold, repeat every 4 units while more
    // than 3 above the bottom, and are inset 4 on each side. For the sheet at top 3 and bottom 28
    // that gives y = 13, 17 and 21, since 25 is not below 25.
    for (qreal y = r.top() + 10; y < r.bottom() - 3; y += 4)
        p.drawLine(QPointF(r.left() + 4, y), QPointF(r.right() - 4, y));
}

void disc(QPainter &p, const QPointF &c, qreal radius, const Tone &t) {
    ellipseBody(p, c, radius, radius, t);
}

QPen glyphPen(qreal width = 3.2) {
    return outlinePen(Qt::white, width);
}

// A stroke drawn as a coloured band with the tone's outline around it.
void outlinedStroke(QPainter &p, const QPainterPath &path, const Tone &t, qreal width) {
    // The outline pen is wider by twice lineWidth, so once the narrower fill band is stroked over
    // it, lineWidth of outline colour stays visible on each side. Swapping the two strokes would
    // hide the band under the outline.
    p.strokePath(path, outlinePen(t.line, width + 2 * lineWidth));
    p.strokePath(path, outlinePen(t.fill, width));
}

// A small round badge in the lower right corner carrying a white plus.
void plusBadge(QPainter &p) {
    // With centre (23, 23) and radius 7 the badge reaches x and y = 30, over the corner of the
    // document. The plus arms reach 3.5 either side of the centre.
    const QPointF c(23, 23);
    disc(p, c, 7, tone::green);
    p.setPen(glyphPen(2.6));
    p.drawLine(QPointF(c.x() - 3.5, c.y()), QPointF(c.x() + 3.5, c.y()));
    p.drawLine(QPointF(c.x(), c.y() - 3.5), QPointF(c.x(), c.y() + 3.5));
}

// A white arrow pointing right (or left) across the centre of a disc.
void discArrow(QPainter &p, bool right) {
    disc(p, QPointF(16, 16), 12.5, tone::blue);
    // s mirrors every x offset about the centre column 16. For right = true the shaft runs from
    // 9.5 to 22 and the head's point is at 22.5. For false the shaft runs from 22.5 to 10 and the
    // point is at 9.5.
    const qreal s = right ? 1 : -1;
    QPainterPath arrow;
    arrow.moveTo(16 - 6.5 * s, 16);
    arrow.lineTo(16 + 6 * s, 16);
    // moveTo starts a second subpath, so the head's chevron is stroked without joining the shaft's
    // end.
    arrow.moveTo(16 + 1 * s, 10.5);
    arrow.lineTo(16 + 6.5 * s, 16);
    arrow.lineTo(16 + 1 * s, 21.5);
    p.strokePath(arrow, glyphPen(3.4));
}

// A pencil lying from its tip towards the given angle (degrees, 0 = pointing to the right).
void pencil(QPainter &p, const QPointF &tip, qreal angle, qreal length) {
    // The translate and rotate are undone by restore, so later drawing in the same symbol is back
    // on the plain grid.
    p.save();
    p.translate(tip);
    p.rotate(angle);
    // In local coordinates the tip is at the origin and the pencil lies along negative x. The
    // shaft spans -length to -6, the sharpened wood -6 to 0, the lead its last 2.2 units and the
    // eraser 3 units past the shaft. With length 19 the shaft spans -19 to -6 and the eraser -22
    // to -19.
    const qreal half = 3;
    QPainterPath shaft;
    shaft.addRect(QRectF(-length, -half, length - 6, 2 * half));
    fillShaded(p, shaft, tone::gold.fill);
    QPainterPath wood;
    wood.moveTo(-6, -half);
    wood.lineTo(0, 0);
    wood.lineTo(-6, half);
    wood.closeSubpath();
    p.fillPath(wood, QColor(0xf3, 0xd9, 0xa8));
    QPainterPath lead;
    lead.moveTo(-2.2, -1.1);
    lead.lineTo(0, 0);
    lead.lineTo(-2.2, 1.1);
    lead.closeSubpath();
    p.fillPath(lead, tone::dark.line);
    QPainterPath eraser;
    eraser.addRect(QRectF(-length - 3, -half, 3, 2 * half));
    fillShaded(p, eraser, tone::pink.fill);
    // The outline is stroked last, over all the fills, as one path. Its second subpath adds the
    // line where the wood meets the painted shaft.
    QPainterPath outline;
    outline.moveTo(0, 0);
    outline.lineTo(-6, -half);
    outline.lineTo(-length - 3, -half);
    outline.lineTo(-length - 3, half);
    outline.lineTo(-6, half);
    outline.closeSubpath();
    outline.moveTo(-6, -half);
    outline.lineTo(-6, half);
    p.strokePath(outline, outlinePen(tone::gold.line));
    p.restore();
}

// A little landscape: sky, sun and two hills, clipped to the rectangle.
void landscape(QPainter &p, const QRectF &r) {
    // The clip keeps the sun and hills inside r. restore then drops the clip along with the pen
    // and brush set here.
    p.save();
    p.setClipRect(r);
    // The sky runs from the tone mixed 10% toward white at the top to 55% toward white at the
    // bottom.
    QLinearGradient sky(r.topLeft(), r.bottomLeft());
    sky.setColorAt(0, mix(tone::sky.fill, Qt::white, 0.1));
    sky.setColorAt(1, mix(tone::sky.fill, Qt::white, 0.55));
    p.fillRect(r, sky);
    p.setPen(Qt::NoPen);
    p.setBrush(tone::gold.fill);
    // The sun is placed by fractions of r. For r = (6, 7, 20, 13) in symbolBackground its centre
    // is (26 - 5.4, 7 + 3.9) = (20.6, 10.9) and its radius is 0.17 * 13 = 2.21.
    p.drawEllipse(QPointF(r.right() - r.width() * 0.27, r.top() + r.height() * 0.3),
                  r.height() * 0.17, r.height() * 0.17);
    // The far hill is filled first and shaded 25% toward the line colour, so the brighter near
    // hill overlaps it.
    QPainterPath far;
    far.moveTo(r.left(), r.bottom());
    far.lineTo(r.left(), r.top() + r.height() * 0.62);
    far.quadTo(r.left() + r.width() * 0.3, r.top() + r.height() * 0.25, r.left() + r.width() * 0.62,
               r.top() + r.height() * 0.7);
    far.lineTo(r.right(), r.bottom());
    far.closeSubpath();
    p.fillPath(far, mix(tone::green.fill, tone::green.line, 0.25));
    QPainterPath near;
    near.moveTo(r.left(), r.bottom());
    near.lineTo(r.left() + r.width() * 0.25, r.bottom());
    near.quadTo(r.left() + r.width() * 0.7, r.top() + r.height() * 0.38, r.right(),
                r.top() + r.height() * 0.62);
    near.lineTo(r.right(), r.bottom());
    near.closeSubpath();
    p.fillPath(near, tone::green.fill);
    p.restore();
}

// A photo print: white border around a landscape, turned by the given angle about its centre.
void photo(QPainter &p, const QRectF &r, qreal angle) {
    // Translating to the centre before rotating turns the print about its own centre. The frame is
    // then rebuilt around the origin.
    p.save();
    p.translate(r.center());
    p.rotate(angle);
    const QRectF frame(-r.width() / 2, -r.height() / 2, r.width(), r.height());
    body(p, frame, tone::paper, 1);
    // The view is inset 3 on each side, which leaves the white border.
    const QRectF view = frame.adjusted(3, 3, -3, -3);
    landscape(p, view);
    // The view's edge is drawn after landscape has restored the painter, so the edge line is not
    // clipped.
    p.setPen(outlinePen(mix(tone::paper.line, Qt::white, 0.4), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(view);
    p.restore();
}

// An open-ended wrench around centre, turned by angle, scaled from its 32 px size.
void wrench(QPainter &p, const QPointF &centre, qreal angle, qreal scale) {
    // Scaling comes after the rotation, so every coordinate below, laid out for a 32 px wrench,
    // shrinks with it.
    p.save();
    p.translate(centre);
    p.rotate(angle);
    p.scale(scale, scale);
    QPainterPath handle;
    handle.addRoundedRect(QRectF(-13, -2.8, 19, 5.6), 2.8, 2.8);
    QPainterPath head;
    head.addEllipse(QPointF(7.5, 0), 6.8, 6.8);
    QPainterPath jaw;
    jaw.addRect(QRectF(8, -2.6, 8, 5.2));
    // The jaw is cut out after the union so it goes through the head. The head reaches x = 7.5 +
    // 6.8 = 14.3 and the jaw spans 8 to 16, so the slot is open at the end.
    QPainterPath tool = handle.united(head).subtracted(jaw);
    fillShaded(p, tool, tone::steel.fill);
    // Dividing by scale keeps the outline at lineWidth on the grid. At scale 0.62 it is stroked
    // 1.61 times lineWidth in local units.
    p.strokePath(tool, outlinePen(tone::steel.line, lineWidth / scale));
    p.setPen(Qt::NoPen);
    p.setBrush(tone::steel.line);
    p.drawEllipse(QPointF(-10, 0), 1.2, 1.2);
    p.restore();
}

// A four-pointed sparkle.
QPainterPath sparkle(const QPointF &c, qreal r) {
    // Four quadratic curves pass through the tips at distance r. Each curve bends through a
    // control point 0.18 r along the diagonal from the centre, which pinches the sides in. For r =
    // 6 those points are 1.08 units off the centre.
    QPainterPath s;
    s.moveTo(c.x(), c.y() - r);
    s.quadTo(c.x() + r * 0.18, c.y() - r * 0.18, c.x() + r, c.y());
    s.quadTo(c.x() + r * 0.18, c.y() + r * 0.18, c.x(), c.y() + r);
    s.quadTo(c.x() - r * 0.18, c.y() + r * 0.18, c.x() - r, c.y());
    s.quadTo(c.x() - r * 0.18, c.y() - r * 0.18, c.x(), c.y() - r);
    s.closeSubpath();
    return s;
}

// A person: a round head over rounded shoulders standing on the given bottom line.
void person(QPainter &p, const QPointF &head, qreal radius, qreal bottom, const Tone &t) {
    // The shoulders are 1.95 radii wide on each side and start 1.5 below the head. For the blue
    // person, with radius 4.8 at (12, 13), w = 9.36 and top = 19.3. The sides run from x = 2.64 to
    // 21.36 and rise to y = 26.32 before curving over.
    const qreal w = radius * 1.95;
    const qreal top = head.y() + radius + 1.5;
    QPainterPath shoulders;
    shoulders.moveTo(head.x() - w, bottom);
    shoulders.lineTo(head.x() - w, top + w * 0.75);
    shoulders.cubicTo(head.x() - w, top - 0.5, head.x() + w, top - 0.5, head.x() + w,
                      top + w * 0.75);
    shoulders.lineTo(head.x() + w, bottom);
    shoulders.closeSubpath();
    // The shoulders are drawn before the head, so the head sits on top.
    body(p, shoulders, t);
    ellipseBody(p, head, radius, radius, t);
}

// Bold letters centred in the box, used where a letter is the clearest symbol.
void letter(QPainter &p, const QString &text, const QRectF &box, int pixelSize,
            const QColor &colour = Qt::white) {
    // The painter's font and pen are set here and left set after the call.
    QFont font("Liberation Sans");
    font.setPixelSize(pixelSize);
    font.setBold(true);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, text);
}

// ---- Symbols ------------------------------------------------------------------------------------

void symbolNew(QPainter &p) {
    // Each symbol draws on the 32 x 32 grid. Later shapes cover earlier ones, so the order of
    // calls decides what overlaps.
    document(p, QRectF(5, 3, 18, 25));
    plusBadge(p);
}

void symbolChange(QPainter &p) {
    document(p, QRectF(5, 3, 18, 25));
    // The pencil lies along local negative x. Rotating by 135 sends it up and to the right from
    // the tip at (10, 26), across the sheet.
    pencil(p, QPointF(10, 26), 135, 19);
}

void symbolDelete(QPainter &p) {
    // The can narrows from 15 units wide at the top to 12 at the bottom.
    QPainterPath can;
    can.moveTo(8.5, 10);
    can.lineTo(23.5, 10);
    can.lineTo(22, 28.5);
    can.lineTo(10, 28.5);
    can.closeSubpath();
    body(p, can, tone::steel);
    p.setPen(outlinePen(tone::steel.line, 1.5));
    for (qreal x : {12.8, 16.0, 19.2})
        p.drawLine(QPointF(x, 13.5), QPointF(x, 25.5));
    QPainterPath knob;
    knob.addRoundedRect(QRectF(12.5, 3, 7, 4), 1.5, 1.5);
    body(p, knob, tone::steel);
    // The lid (y 6 to 10) is drawn after the knob (y 3 to 7), so it covers the knob's lower part.
    body(p, QRectF(6, 6, 20, 4), tone::steel, 1.5);
}

void symbolCancel(QPainter &p) {
    // The cross's arms run 5 units either side of the centre along both diagonals.
    disc(p, QPointF(16, 16), 12.5, tone::red);
    p.setPen(glyphPen(3.4));
    p.drawLine(QPointF(11, 11), QPointF(21, 21));
    p.drawLine(QPointF(21, 11), QPointF(11, 21));
}

void symbolOk(QPainter &p) {
    disc(p, QPointF(16, 16), 12.5, tone::green);
    QPainterPath check;
    check.moveTo(10, 16.5);
    check.lineTo(14.2, 20.7);
    check.lineTo(22.2, 11.8);
    p.strokePath(check, glyphPen(3.4));
}

void symbolExit(QPainter &p) {
    // The doorway is drawn first, then the slanted leaf over its right part, then the arrow over
    // both.
    body(p, QRectF(13, 3, 15, 26), tone::dark, 1);
    QPainterPath leaf;
    leaf.moveTo(28, 3);
    leaf.lineTo(28, 29);
    leaf.lineTo(21, 31);
    leaf.lineTo(21, 5);
    leaf.closeSubpath();
    body(p, leaf, tone::brown);
    p.setPen(Qt::NoPen);
    p.setBrush(tone::gold.fill);
    p.drawEllipse(QPointF(23.3, 18), 1.4, 1.4);
    QPainterPath arrow;
    arrow.moveTo(2.5, 16);
    arrow.lineTo(9, 9.5);
    arrow.lineTo(9, 13);
    arrow.lineTo(17, 13);
    arrow.lineTo(17, 19);
    arrow.lineTo(9, 19);
    arrow.lineTo(9, 22.5);
    arrow.closeSubpath();
    body(p, arrow, tone::green);
}

void symbolPrevious(QPainter &p) {
    discArrow(p, false);
}
void symbolNext(QPainter &p) {
    discArrow(p, true);
}

void symbolPrint(QPainter &p) {
    // The paper (y 3 to 13) comes first so the printer body (y 11 to 23) hides its lower edge. The
    // printed sheet (y 19 to 29) then lies over the body.
    body(p, QRectF(9, 3, 14, 10), tone::paper);
    body(p, QRectF(3, 11, 26, 12), tone::steel, 2.5);
    p.setPen(outlinePen(tone::steel.line));
    p.drawLine(QPointF(8, 19), QPointF(24, 19));
    p.setPen(Qt::NoPen);
    p.setBrush(tone::green.fill);
    p.drawEllipse(QPointF(25, 15), 1.5, 1.5);
    QPainterPath sheet;
    sheet.addRect(QRectF(9, 19, 14, 10));
    body(p, sheet, tone::paper);
    p.setPen(outlinePen(inkLight, 1.5));
    p.drawLine(QPointF(12, 23), QPointF(20, 23));
    p.drawLine(QPointF(12, 26), QPointF(18, 26));
}

void symbolPoints(QPainter &p) {
    body(p, starPath(QPointF(16, 17), 13.5, 0.48), tone::gold);
}

void symbolUsers(QPainter &p) {
    // The smaller teal person is drawn first, higher and to the right, so the blue one in front
    // overlaps it.
    person(p, QPointF(21, 9), 4.3, 27, tone::teal);
    person(p, QPointF(12, 13), 4.8, 29, tone::blue);
}

void symbolJournal(QPainter &p) {
    // The pages sit 3 units right of the cover and are drawn first, so only their right edge
    // shows. The spine strip and the label go over the cover.
    body(p, QRectF(9, 3, 17, 25), tone::paper, 1.5);
    body(p, QRectF(6, 3, 18, 25), tone::leather, 2);
    body(p, QRectF(6, 3, 4.5, 25), tone::leather, 1);
    body(p, QRectF(13, 8, 8, 5), tone::paper, 0.5);
    QPainterPath ribbon;
    ribbon.moveTo(17, 27);
    ribbon.lineTo(17, 31);
    ribbon.lineTo(18.7, 29.6);
    ribbon.lineTo(20.4, 31);
    ribbon.lineTo(20.4, 27);
    body(p, ribbon, tone::gold);
}

void symbolPhotoAlbum(QPainter &p) {
    // The print turned by -12 is drawn first, so the one turned by 6 lies over it.
    photo(p, QRectF(3, 5, 20, 17), -12);
    photo(p, QRectF(8, 10, 21, 17), 6);
}

void symbolShowResults(QPainter &p) {
    rosette(p, QRectF(7, 1, 18, 30), tone::blue);
}

void symbolUtility(QPainter &p) {
    wrench(p, QPointF(16, 16), -45, 1);
}

// The stand's neck and foot come first and the screen over them. The landscape fills the screen
// inset by 3.
void symbolBackground(QPainter &p) {
    body(p, QRectF(13, 22, 6, 5), tone::dark);
    body(p, QRectF(8, 26, 16, 3), tone::dark, 1.5);
    body(p, QRectF(3, 4, 26, 19), tone::dark, 2);
    landscape(p, QRectF(6, 7, 20, 13));
}

void symbolPassword(QPainter &p) {
    // The key is laid out horizontally around the grid centre and turned 45 degrees. restore
    // undoes the turn.
    p.save();
    p.translate(16, 16);
    p.rotate(45);
    QPainterPath key;
    key.addEllipse(QPointF(-8, 0), 6.5, 6.5);
    QPainterPath shaft;
    shaft.addRect(QRectF(-2, -2, 15.5, 4));
    QPainterPath teeth;
    teeth.addRect(QRectF(6.5, 2, 3, 4));
    teeth.addRect(QRectF(10.5, 2, 3, 3));
    QPainterPath hole;
    hole.addEllipse(QPointF(-9.5, 0), 2.2, 2.2);
    // The parts are united first so the hole cuts through the ring.
    key = key.united(shaft).united(teeth).subtracted(hole);
    body(p, key, tone::gold);
    p.restore();
}

void symbolClasses(QPainter &p) {
    body(p, QRectF(4, 4, 24, 24), tone::paper, 2);
    // The rows fall at y = 10, 16 and 22, each with a bullet coloured from this array and a text
    // line from 15 to 24.
    const std::array<Tone, 3> bullets{tone::blue, tone::red, tone::gold};
    for (int i = 0; i < 3; ++i) {
        const qreal y = 10 + i * 6;
        disc(p, QPointF(9.5, y), 2.3, bullets[i]);
        p.setPen(outlinePen(inkLight, 2));
        p.drawLine(QPointF(15, y), QPointF(24, y));
    }
}

void symbolHorses(QPainter &p) {
    horseHead(p, QRectF(3, 2, 27, 27), tone::brown, QColor(0x4a, 0x2c, 0x17));
}

// A show jump: two wings with flags, striped rails between them.
void symbolShows(QPainter &p) {
    body(p, QRectF(2, 27, 28, 3), tone::green, 1.5);
    // The rails run from x 7 to 25. Stripes start at x = 7 and 16, giving red bands at 10 to 13
    // and 19 to 22; the loop stops at 25. The outline is stroked after the stripes.
    for (qreal y : {12.0, 19.0}) {
        QPainterPath rail;
        rail.addRect(QRectF(7, y, 18, 4));
        p.fillPath(rail, tone::paper.fill);
        for (qreal x = 7; x < 25; x += 9)
            p.fillRect(QRectF(x + 3, y, 3, 4), tone::red.fill);
        p.strokePath(rail, outlinePen(tone::red.line));
    }
    for (qreal x : {5.0, 27.0}) {
        body(p, QRectF(x - 2, 8, 4, 19), tone::paper, 1);
        QPainterPath flag;
        // s is -1 on the left wing and 1 on the right, so each flag's point, at x - 5s, is towards
        // the middle: 10 for the wing at 5 and 22 for the wing at 27.
        const qreal s = x < 16 ? -1 : 1;
        flag.moveTo(x, 2.5);
        flag.lineTo(x + s * 0.5, 2.5);
        flag.lineTo(x - s * 5, 5);
        flag.lineTo(x + s * 0.5, 7.5);
        flag.lineTo(x, 7.5);
        flag.closeSubpath();
        body(p, flag, x < 16 ? tone::paper : tone::red);
    }
}

// The cylinder spans x 4 to 22 and y 4 to 27. Angles for arcTo are in degrees, counter-clockwise
// from three o'clock. The bottom arc sweeps +180 from the left through six o'clock, and the top
// arc -180 from the right through twelve o'clock.
void symbolRepair(QPainter &p) {
    const QRectF r(4, 4, 18, 23);
    QPainterPath cyl;
    cyl.moveTo(r.left(), r.top() + 3);
    cyl.lineTo(r.left(), r.bottom() - 3);
    cyl.arcTo(QRectF(r.left(), r.bottom() - 6, r.width(), 6), 180, 180);
    cyl.lineTo(r.right(), r.top() + 3);
    cyl.arcTo(QRectF(r.left(), r.top(), r.width(), 6), 0, -180);
    cyl.closeSubpath();
    body(p, cyl, tone::blue);
    p.setPen(outlinePen(tone::blue.line, 1.5));
    p.setBrush(Qt::NoBrush);
    // drawArc takes sixteenths of a degree, hence the factor 16. Each band is the lower half of an
    // ellipse centred at y 12 and 19.
    for (qreal y : {r.top() + 8, r.top() + 15})
        p.drawArc(QRectF(r.left(), y - 3, r.width(), 6), 180 * 16, 180 * 16);
    // The top face is filled lighter and drawn last, over the cylinder's top arc.
    ellipseBody(p, QPointF(r.center().x(), r.top() + 3), r.width() / 2, 3,
                Tone{mix(tone::blue.fill, Qt::white, 0.35), tone::blue.line});
    // At scale 0.62 the wrench is about 20 units long, centred over the lower right corner.
    wrench(p, QPointF(21.5, 21.5), -45, 0.62);
}

void symbolUpgrade(QPainter &p) {
    QPainterPath arrow;
    arrow.moveTo(16, 3);
    arrow.lineTo(27, 14);
    arrow.lineTo(20.5, 14);
    arrow.lineTo(20.5, 23);
    arrow.lineTo(11.5, 23);
    arrow.lineTo(11.5, 14);
    arrow.lineTo(5, 14);
    arrow.closeSubpath();
    body(p, arrow, tone::green);
    body(p, QRectF(5, 26, 22, 3), tone::steel, 1.5);
}

void symbolWizard(QPainter &p) {
    // Turning -45 about (13, 19) sends local positive x up and to the right. The dark shaft spans
    // -11 to 5 and the white tip 5 to 10.
    p.save();
    p.translate(13, 19);
    p.rotate(-45);
    body(p, QRectF(-11, -2, 16, 4), tone::dark, 1);
    body(p, QRectF(5, -2, 5, 4), tone::paper, 1);
    p.restore();
    body(p, sparkle(QPointF(23, 8), 6), tone::gold);
    body(p, sparkle(QPointF(12, 6), 3.5), tone::gold);
    body(p, sparkle(QPointF(26, 19), 3.5), tone::gold);
}

void symbolTutorials(QPainter &p) {
    // The cap comes before the board so the board covers the cap's top edge. The tassel hangs from
    // the board's centre.
    QPainterPath cap;
    cap.moveTo(8, 14);
    cap.lineTo(8, 21);
    cap.cubicTo(11, 24.5, 21, 24.5, 24, 21);
    cap.lineTo(24, 14);
    cap.closeSubpath();
    body(p, cap, tone::dark);
    QPainterPath board;
    board.moveTo(16, 5);
    board.lineTo(30, 11.5);
    board.lineTo(16, 18);
    board.lineTo(2, 11.5);
    board.closeSubpath();
    body(p, board, tone::dark);
    QPainterPath tassel;
    tassel.moveTo(16, 11.5);
    tassel.lineTo(26, 14);
    tassel.lineTo(26, 22);
    p.strokePath(tassel, outlinePen(tone::gold.line, 2));
    body(p, QRectF(24.5, 22, 3, 5), tone::gold, 1);
}

void symbolTips(QPainter &p) {
    // The base is drawn first and the bulb's neck reaches 21.5, over its top edge. Glass and neck
    // are united so they get one outline.
    body(p, QRectF(12, 21, 8, 7), tone::steel, 1.5);
    p.setPen(outlinePen(tone::steel.line, 1.5));
    p.drawLine(QPointF(12.5, 24.5), QPointF(19.5, 24.5));
    QPainterPath glass;
    glass.addEllipse(QPointF(16, 12), 9, 9);
    QPainterPath neck;
    neck.moveTo(10.5, 17);
    neck.lineTo(12, 21.5);
    neck.lineTo(20, 21.5);
    neck.lineTo(21.5, 17);
    neck.closeSubpath();
    body(p, glass.united(neck), Tone{QColor(0xff, 0xd7, 0x5e), tone::gold.line});
    QPainterPath filament;
    filament.moveTo(13.5, 20);
    filament.lineTo(13.5, 14);
    filament.lineTo(16, 16.5);
    filament.lineTo(18.5, 14);
    filament.lineTo(18.5, 20);
    p.strokePath(filament, outlinePen(tone::gold.line, 1.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 190));
    p.drawEllipse(QPointF(12.5, 8.5), 2, 2);
}

void symbolWebPage(QPainter &p) {
    disc(p, QPointF(16, 16), 12.5, tone::blue);
    // The clip radius is 1 less than the disc's 12.5, so the lines stop inside its outline.
    // restore removes the clip.
    p.save();
    QPainterPath clip;
    clip.addEllipse(QPointF(16, 16), 11.5, 11.5);
    p.setClipPath(clip);
    p.setPen(outlinePen(QColor(255, 255, 255, 170), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(16, 16), 5, 12.5);
    p.drawLine(QPointF(16, 3), QPointF(16, 29));
    p.drawLine(QPointF(3, 16), QPointF(29, 16));
    p.drawLine(QPointF(5, 10), QPointF(27, 10));
    p.drawLine(QPointF(5, 22), QPointF(27, 22));
    p.restore();
}

void symbolEmail(QPainter &p) {
    body(p, QRectF(3, 7, 26, 18), tone::paper, 1.5);
    QPainterPath flap;
    // The flap is a V from the top corners down to y = 18 at the centre.
    flap.moveTo(4, 8);
    flap.lineTo(16, 18);
    flap.lineTo(28, 8);
    p.strokePath(flap, outlinePen(tone::paper.line));
    p.setPen(outlinePen(inkLight, 1.5));
    p.drawLine(QPointF(5, 23), QPointF(12, 17));
    p.drawLine(QPointF(27, 23), QPointF(20, 17));
}

void symbolHelp(QPainter &p) {
    disc(p, QPointF(16, 16), 12.5, tone::blue);
    // The question mark is centred in a box inset 4 from the grid's edges.
    letter(p, "?", QRectF(4, 4, 24, 25), 20);
}

void symbolAbout(QPainter &p) {
    disc(p, QPointF(16, 16), 12.5, tone::teal);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(16, 9.8), 2.2, 2.2);
    p.drawRoundedRect(QRectF(14.1, 13.5, 3.8, 10.5), 1.5, 1.5);
}

void symbolSpell(QPainter &p) {
    // The letters use the blue line colour, as there is no disc behind them.
    letter(p, "ABC", QRectF(1, 2, 30, 14), 12, tone::blue.line);
    QPainterPath check;
    check.moveTo(8, 21.5);
    check.lineTo(13, 26.5);
    check.lineTo(24, 16.5);
    outlinedStroke(p, check, tone::green, 3);
}

void symbolPhotoFile(QPainter &p) {
    // Back, photo and front are drawn in that order, so the front panel (from y = 14 down) hides
    // the photo's lower part.
    QPainterPath back;
    back.moveTo(3, 27);
    back.lineTo(3, 6);
    back.lineTo(11, 6);
    back.lineTo(13.5, 9);
    back.lineTo(27, 9);
    back.lineTo(27, 27);
    back.closeSubpath();
    body(p, back, Tone{mix(tone::gold.fill, tone::gold.line, 0.25), tone::gold.line});
    photo(p, QRectF(8, 5, 17, 14), 8);
    QPainterPath front;
    front.moveTo(3, 27);
    front.lineTo(5.5, 14);
    front.lineTo(29.5, 14);
    front.lineTo(27, 27);
    front.closeSubpath();
    body(p, front, tone::gold);
}

void symbolZoom(QPainter &p) {
    // The handle is drawn first so the rim drawn after it covers its inner end.
    p.save();
    p.translate(21.5, 21.5);
    p.rotate(45);
    body(p, QRectF(-1, -3, 11, 6), tone::dark, 3);
    p.restore();
    disc(p, QPointF(13, 13), 9.5, tone::steel);
    ellipseBody(p, QPointF(13, 13), 6.5, 6.5,
                Tone{mix(tone::sky.fill, Qt::white, 0.45), tone::steel.line});
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(QPointF(10.5, 10.5), 2, 2);
}

void symbolPointSystems(QPainter &p) {
    body(p, QRectF(3, 4, 22, 24), tone::paper, 2);
    p.setPen(outlinePen(inkLight, 1.5));
    for (qreal y : {10.0, 15.0, 20.0})
        p.drawLine(QPointF(6, y), QPointF(22, y));
    p.drawLine(QPointF(12, 7), QPointF(12, 25));
    // The star overlaps the sheet's lower right corner.
    body(p, starPath(QPointF(22.5, 21.5), 8.5, 0.48), tone::gold);
}

// A position that no window uses: a plain grey button.
void symbolSpare(QPainter &p) {
    disc(p, QPointF(16, 16), 10, tone::steel);
    disc(p, QPointF(16, 16), 4.5, tone::paper);
}

// ---- The list -----------------------------------------------------------------------------------

using Symbol = void (*)(QPainter &);
// The state chooses the step buttonPicture applies after the symbol is drawn.
enum class State { Normal, Disabled, Hot };

struct Slot {
    Symbol symbol;
    State state;
};

// These short names keep the table rows below aligned.
constexpr State N = State::Normal;
constexpr State D = State::Disabled;
constexpr State H = State::Hot;

// The index is the button position, three per row as the trailing comments number them. A symbol
// listed with N, D and H gives the same drawing in each state. The array length comes from
// buttonCount, and a longer list would not compile.
const std::array<Slot, buttonCount> pictureList{{
    {symbolNew, N},        {symbolChange, N},       {symbolDelete, N},    // 0-2
    {symbolCancel, N},     {symbolOk, N},           {symbolExit, N},      // 3-5
    {symbolNew, D},        {symbolChange, D},       {symbolDelete, D},    // 6-8
    {symbolCancel, D},     {symbolOk, D},           {symbolExit, D},      // 9-11
    {symbolPhotoAlbum, N}, {symbolPrevious, N},     {symbolNext, N},      // 12-14
    {symbolPrevious, D},   {symbolNext, D},         {symbolUsers, N},     // 15-17
    {symbolJournal, N},    {symbolShowResults, N},  {symbolUtility, N},   // 18-20
    {symbolBackground, N}, {symbolPhotoAlbum, H},   {symbolUtility, H},   // 21-23
    {symbolPassword, N},   {symbolSpell, N},        {symbolJournal, H},   // 24-26
    {symbolDelete, H},     {symbolSpell, D},        {symbolNew, H},       // 27-29
    {symbolHorses, N},     {symbolChange, H},       {symbolCancel, H},    // 30-32
    {symbolOk, H},         {symbolUsers, H},        {symbolSpell, H},     // 33-35
    {symbolPhotoFile, N},  {symbolPhotoFile, D},    {symbolPhotoFile, H}, // 36-38
    {symbolShows, N},      {symbolClasses, N},      {symbolPrevious, H},  // 39-41
    {symbolNext, H},       {symbolExit, H},         {symbolZoom, N},      // 42-44
    {symbolHelp, N},       {symbolHelp, H},         {symbolAbout, N},     // 45-47
    {symbolRepair, N},     {symbolZoom, D},         {symbolZoom, H},      // 48-50
    {symbolSpare, N},      {symbolUpgrade, N},      {symbolPrint, N},     // 51-53
    {symbolPrint, H},      {symbolPrint, D},        {symbolEmail, N},     // 54-56
    {symbolWebPage, N},    {symbolTips, N},         {symbolTutorials, N}, // 57-59
    {symbolWizard, N},     {symbolPointSystems, N}, {symbolPoints, N},    // 60-62
    {symbolPoints, H},     {symbolPoints, D},                             // 63-64
}};

} // namespace

QImage buttonPicture(int position, int scale) {
    // at() throws std::out_of_range outside 0 to 64. A negative position converts to a huge size_t
    // and throws too.
    const Slot &slot = pictureList.at(size_t(position));
    // The image and the painter both receive scale, and the symbols draw in 32 x 32 grid units at
    // every scale.
    QImage img = blankImage(buttonSize, buttonSize, scale);
    QPainter p(&img);
    setupPainter(p, scale);
    slot.symbol(p);
    // Painting ends before the image is handed on to fadedImage or glowingImage.
    p.end();
    // Normal returns the drawing as it is. Only the glow step is also given the scale.
    switch (slot.state) {
    case State::Disabled:
        return fadedImage(img);
    case State::Hot:
        return glowingImage(img, scale);
    case State::Normal:
        break;
    }
    return img;
}

} // namespace art
