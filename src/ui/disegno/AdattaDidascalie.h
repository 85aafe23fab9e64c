// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

/// Where the font stands in for a missing Tahoma and draws wider, a caption
/// can outgrow the box the layout gives it. Each such caption gets a smaller
/// size of its own font until it fits; the boxes keep their places and sizes.
/// In Tahoma every caption fits and nothing changes.
void AdattaDidascalie(QWidget* finestra);
