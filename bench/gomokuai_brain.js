#!/usr/bin/env node
// gomokuai_brain.js: the npm package gomokuai behind the brain protocol, as an outside opponent for matches.
// SPDX-License-Identifier: MIT
// Usage: node gomokuai_brain.js MODULE_DIR, where MODULE_DIR holds node_modules/gomokuai
// (bench/gomokuai.sh installs it there). Never shipped and never linked.
"use strict";
const path = require("path");
const readline = require("readline");

const ai = require(path.join(path.resolve(process.argv[2] || "."), "node_modules", "gomokuai"));
// The board START gave: any square size, as the package plays any.
let size = 10;
// The package's marks: 1 is the side it plays for, 2 the other, as in the protocol's BOARD.
let board = new Array(size * size).fill(0);
let inBoard = false;

function send(line) {
    process.stdout.write(line + "\r\n");
}

function cellOf(text) {
    const m = /^\s*(\d+)\s*,\s*(\d+)\s*(?:,\s*(\d+)\s*)?$/.exec(text);
    if (!m) return null;
    const x = Number(m[1]), y = Number(m[2]);
    if (x >= size || y >= size) return null;
    return { index: x + y * size, owner: m[3] === undefined ? 2 : Number(m[3]) };
}

function move() {
    let pos = ai.bestMove(board, size);
    // Its own random fallback can name a cell off the board; take any free one instead.
    if (!pos || pos.x < 0 || pos.x >= size || pos.y < 0 || pos.y >= size || board[pos.x + pos.y * size] !== 0) {
        const free = board.map((v, i) => (v === 0 ? i : -1)).filter((i) => i >= 0);
        if (free.length === 0) return send("ERROR the board is full");
        const pick = free[Math.floor(Math.random() * free.length)];
        pos = { x: pick % size, y: Math.floor(pick / size) };
    }
    board[pos.x + pos.y * size] = 1;
    send(pos.x + "," + pos.y);
}

const input = readline.createInterface({ input: process.stdin, crlfDelay: Infinity });
input.on("line", (raw) => {
    const line = raw.trim();
    const word = line.split(/\s+/)[0].toUpperCase();
    if (inBoard) {
        if (word === "DONE") {
            inBoard = false;
            return move();
        }
        const cell = cellOf(line);
        if (cell) board[cell.index] = cell.owner === 1 ? 1 : 2;
        return;
    }
    if (word === "START" || word === "RECTSTART") {
        const sizes = line.slice(word.length).split(",").map((v) => Number(v.trim()));
        if (!sizes.every((v) => Number.isInteger(v) && v === sizes[0] && v >= 5 && v <= 22)) return send("ERROR unsupported size");
        size = sizes[0];
        board = new Array(size * size).fill(0);
        send("OK");
    } else if (word === "RESTART") {
        board.fill(0);
        send("OK");
    } else if (word === "BEGIN") {
        move();
    } else if (word === "TURN") {
        const cell = cellOf(line.slice(4));
        if (!cell || board[cell.index] !== 0) return send("ERROR bad move");
        board[cell.index] = 2;
        move();
    } else if (word === "BOARD") {
        board.fill(0);
        inBoard = true;
    } else if (word === "ABOUT") {
        send('name="gomokuai adapter", version="1.0.2", author="npm gomokuai", country="-"');
    } else if (word === "END") {
        process.exit(0);
    } else if (word === "INFO") {
        // It thinks for a fixed, short time of its own.
    } else {
        send("ERROR unknown command");
    }
});
input.on("close", () => process.exit(0));
