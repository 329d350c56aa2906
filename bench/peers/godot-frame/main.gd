# 100 sliders, 10,000 nodes that copy their slider's value into their scale every frame, and
# 1,000 routines that wait 0.05 s in a loop: repeating Timer nodes, the cheapest timers Godot has
# (no timer object made per wait). Run with --fixed-fps 120, so every frame advances the clock by
# 1/120 s as the headless simulator's do. With VANTOR_PEER_MOVING=1 every slider moves every
# frame; that input runs first in the frame (this node is the bars' parent), is timed apart and
# left out of the frame's figure.
# Prints the mean cost of a frame and what it did, for the benchmark to check: the frames timed,
# the wake-ups in them, and the bars whose scale followed their slider in a last frame after
# every scale was spoiled.
extends Node

const WARM_FRAMES = 120
const MEASURED_FRAMES = 1200
var moving = OS.get_environment("VANTOR_PEER_MOVING") == "1"
var sliders = []
var bars = []
var frame = 0
var started = 0
var input_usec = 0
var wakeups = 0
var woke = 0
var per_frame = 0.0

func _ready():
	var bar_script = load("res://bar.gd")
	for g in range(100):
		var group = Node2D.new()
		add_child(group)
		var slider = HSlider.new()
		slider.max_value = 1.0
		slider.step = 0.0
		slider.value = 0.5
		group.add_child(slider)
		sliders.append(slider)
		for i in range(100):
			var bar = Node2D.new()
			bar.set_script(bar_script)
			bar.slider = slider
			group.add_child(bar)
			bars.append(bar)
			if i % 10 == 0:
				var timer = Timer.new()
				timer.wait_time = 0.05
				timer.connect("timeout", self, "_woke")
				bar.add_child(timer)
				timer.start()

func _woke():
	wakeups += 1

func input():
	var t = OS.get_ticks_usec()
	for g in range(sliders.size()):
		sliders[g].value = 0.25 + 0.5 * ((frame + g) % 2)
	return OS.get_ticks_usec() - t

func _process(_delta):
	frame += 1
	if frame == WARM_FRAMES:
		started = OS.get_ticks_usec()
		wakeups = 0
		input_usec = 0
	elif frame == WARM_FRAMES + MEASURED_FRAMES:
		per_frame = float(OS.get_ticks_usec() - started - input_usec) / MEASURED_FRAMES
		woke = wakeups
		for bar in bars:
			bar.spoil()
	elif frame == WARM_FRAMES + MEASURED_FRAMES + 1:
		var followed = 0
		for bar in bars:
			var v = bar.slider.value
			if bar.scale == Vector2(v, v):
				followed += 1
		print("frame_us %.2f frames %d wakeups %d bars_followed %d" % [per_frame, MEASURED_FRAMES, woke, followed])
		get_tree().quit()
		return
	if moving:
		input_usec += input()
